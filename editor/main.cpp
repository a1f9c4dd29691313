// Nadri, the fighter editor.

#include <string>
#include <vector>

#include "editor/NadriApp.h"

// Passes the arguments after the program name to the application and returns its exit code.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CNadriApp theApp(std::move(args));
    return theApp.Run();
}
