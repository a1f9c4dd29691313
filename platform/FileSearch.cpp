/*
 * Lists the entries of the game's folders and tests for single files, leaving the work to the
 * compat path functions. Nothing is kept between calls: every search asks FindEntries afresh and
 * passes names on in the order it gives them, so callers need no sorting to get the same order
 * from each.
 */
#include "platform/FileSearch.h"

#include "compat/system/paths.h"

std::vector<FoundFile> SearchFiles(std::string_view pattern) {
    std::vector<FoundFile> found;
    for (const compat::system::FoundEntry& entry : compat::system::FindEntries(pattern))
        found.push_back({entry.name, entry.isFolder});
    return found;
}

bool FileFoundIn(std::string_view folder, std::string_view file) {
    return compat::system::FileExistsIn(folder, file);
}

// Filters the same listing as FindFolders, so a pattern's entries fall into exactly one of the
// two.
std::vector<std::string> FindFiles(std::string_view gamePattern) {
    std::vector<std::string> names;
    for (const compat::system::FoundEntry& entry : compat::system::FindEntries(gamePattern))
        if (!entry.isFolder) names.push_back(entry.name);
    return names;
}

bool FileExistsInFolder(std::string_view folder, std::string_view name) {
    return compat::system::FileExistsIn(folder, name);
}

std::vector<std::string> FindFolders(std::string_view gamePattern) {
    std::vector<std::string> names;
    for (const compat::system::FoundEntry& entry : compat::system::FindEntries(gamePattern))
        if (entry.isFolder) names.push_back(entry.name);
    return names;
}
