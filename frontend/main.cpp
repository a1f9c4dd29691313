#include "frontend/Program.h"

int main() {
    return WinMain();
}
