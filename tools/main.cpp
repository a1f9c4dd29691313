// kyv_make_demo <output folder>: makes the demo game folder.
#include <cstdio>

#include "tools/DemoFolder.h"

// Exit codes: 2 for a wrong argument count, 1 when making the folder fails, 0 on success. Errors
// go to stderr, the file count to stdout.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kyv_make_demo <output folder>\n");
        return 2;
    }
    const demo::DemoResult result = demo::MakeDemoFolder(argv[1]);
    if (!result.ok) {
        std::fprintf(stderr, "kyv_make_demo: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("kyv_make_demo: %zu files in %s\n", result.files.size(), argv[1]);
    return 0;
}
