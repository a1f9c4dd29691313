// The demo game folder: every file the game's scenes load, made from code alone. The same call
// writes the same bytes on every run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

struct DemoResult {
    bool ok = false;
    std::string error;
    std::vector<std::string> files;  // game paths, in the order written
};

// Writes the folder below `root` (made when missing). Files already there are overwritten; others
// are left alone.
DemoResult MakeDemoFolder(const std::filesystem::path& root);

}  // namespace demo
