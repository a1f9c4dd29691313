// The game's file search for the scenes: files matching a wildcard, and whether a file
// lies in a folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Names (without folder) of the files matching the game path's wildcard, in the file
// system's fixed order; folders are left out.
std::vector<std::string> FindFiles(std::string_view gamePattern);
// True when `name` (a game path) is an existing file inside `folder`.
bool FileExistsInFolder(std::string_view folder, std::string_view name);
// Names of the folders matching the game path's wildcard, in the same order.
std::vector<std::string> FindFolders(std::string_view gamePattern);
