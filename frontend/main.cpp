/*
 * Registers the menu and select scenes before WinMain takes over.
 */
#include "frontend/MenuScenes.h"
#include "frontend/Program.h"
#include "frontend/SelectScenes.h"

int main() {
    RegisterMenuScenes();
    RegisterSelectScenes();
    return WinMain();
}
