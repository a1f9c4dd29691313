// The game's searches of its folders: the entries a wildcard names and the lookup of
// a file inside a folder. Game paths, relative to the game folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct FoundFile {
    std::string name;  // without its folder
    bool isFolder = false;
};

// The entries matching the wildcard of the last component ("fighter\*.*"), in one
// fixed order; "." and ".." never appear.
std::vector<FoundFile> SearchFiles(std::string_view pattern);
// True when `file` (possibly with folders) exists inside `folder`.
bool FileFoundIn(std::string_view folder, std::string_view file);

// Names (without folder) of the files matching the game path's wildcard, in the file
// system's fixed order; folders are left out.
std::vector<std::string> FindFiles(std::string_view gamePattern);
// True when `name` (a game path) is an existing file inside `folder`.
bool FileExistsInFolder(std::string_view folder, std::string_view name);
// Names of the folders matching the game path's wildcard, in the same order.
std::vector<std::string> FindFolders(std::string_view gamePattern);
