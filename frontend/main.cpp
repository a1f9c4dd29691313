#include "frontend/Program.h"
#include "frontend/SelectScenes.h"

int main() {
    RegisterSelectScenes();
    return WinMain();
}
