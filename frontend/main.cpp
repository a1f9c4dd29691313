#include "frontend/MenuScenes.h"
#include "frontend/Program.h"

int main() {
    RegisterMenuScenes();
    return WinMain();
}
