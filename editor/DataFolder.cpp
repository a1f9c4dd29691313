/*
 * Finds a fighter's folders and files on a case-sensitive file system from Windows-style text
 * whose letter case may differ from the disk. The text has its backslashes turned into slashes and
 * is then walked one component at a time, an exact name winning over a match by letter case.
 * Counting and finding files then read the entries of the folder reached, while a path for writing
 * is only joined to it.
 */
#include "editor/DataFolder.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace nadri {

namespace fs = std::filesystem;

namespace {

char FoldCase(char c) {
    // Only ASCII letters fold; the bytes of other UTF-8 characters pass unchanged, so those must
    // match exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

bool MatchesPattern(const std::string& name, const std::string& prefix, const std::string& extension) {
    // Prefix and extension may not share characters: prefix ab and extension b.c need five, so
    // ab.c is refused. The test also keeps both substr calls inside the name.
    if (name.size() < prefix.size() + extension.size()) return false;
    return EqualsIgnoringCase(name.substr(0, prefix.size()), prefix) &&
           EqualsIgnoringCase(name.substr(name.size() - extension.size()), extension);
}

bool IsDirectory(const fs::path& path) {
    std::error_code error;
    // With an error code, a path that is absent or cannot be read gives false instead of an
    // exception.
    return fs::is_directory(path, error);
}

// The directory entry of parent named like component, the exact name first.
std::optional<fs::path> FindDirectory(const fs::path& parent, const std::string& component) {
    // Passed through without a look at the disk, since a directory listing leaves these two
    // entries out.
    if (component == "." || component == "..") return parent / component;
    fs::path exact = parent / fs::path(component);
    if (IsDirectory(exact)) return exact;
    std::error_code error;
    fs::directory_iterator entries(parent, error);
    if (error) return std::nullopt;
    std::vector<fs::path> matches;
    for (const auto& entry : entries) {
        std::string name = entry.path().filename().string();
        if (EqualsIgnoringCase(name, component) && IsDirectory(entry.path())) matches.push_back(entry.path());
    }
    if (matches.empty()) return std::nullopt;
    // The same folder on every run when several differ only in case.
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

std::optional<fs::path> ResolveFolder(const std::string& path) {
    fs::path current = (!path.empty() && path.front() == '/') ? fs::path("/") : fs::path(".");
    std::size_t start = 0;
    // Data//Bmp/ splits into Data, an empty piece, Bmp and another empty piece; the empty ones are
    // skipped. When end is the path's size, start becomes size + 1 and the loop stops. An empty
    // path stays at the starting folder.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string component = path.substr(start, end - start);
        if (!component.empty()) {
            auto next = FindDirectory(current, component);
            if (!next) return std::nullopt;
            current = *next;
        }
        start = end + 1;
    }
    return current;
}

}  // namespace

std::string ToSystemPath(const std::string& windowsStylePath) {
    // UTF-8 never uses the byte of '\' inside a character, so this is safe here.
    std::string path = windowsStylePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string DataFolderFilePath(const std::string& folderText, const std::string& fileName) {
    const std::string typed = ToSystemPath(folderText + "\\" + fileName);
    auto folder = ResolveFolder(ToSystemPath(folderText));
    if (!folder) return typed;
    // A relative folder comes back from the walk as ./Data; normalizing drops the leading dot.
    return (*folder / fileName).lexically_normal().string();
}

int CountDataFiles(const std::string& folderText, const std::string& subfolder, const std::string& prefix,
                   const std::string& extension) {
    // Kept on purpose: the folder is used as typed with a separator after it,
    // so an empty folder looks below the root.
    auto folder = ResolveFolder(ToSystemPath(folderText + "\\" + subfolder));
    if (!folder) return 0;
    std::error_code error;
    fs::directory_iterator entries(*folder, error);
    if (error) return 0;
    int count = 0;
    for (const auto& entry : entries) {
        std::string name = entry.path().filename().string();
        if (!MatchesPattern(name, prefix, extension)) continue;
        if (IsDirectory(entry.path())) continue;
        ++count;
    }
    return count;
}

std::optional<fs::path> FindDataFile(const std::string& folderText, const std::string& subfolder,
                                     const std::string& fileName) {
    // As in the count, the added separator makes an empty folder text start at the root.
    auto folder = ResolveFolder(ToSystemPath(folderText + "\\" + subfolder));
    if (!folder) return std::nullopt;
    const fs::path exact = *folder / fileName;
    std::error_code error;
    if (fs::is_regular_file(exact, error)) return exact;
    // Reached when no regular file has the exact name, so a directory of that name does not end
    // the search.
    fs::directory_iterator entries(*folder, error);
    if (error) return std::nullopt;
    std::vector<fs::path> matches;
    for (const auto& entry : entries) {
        if (EqualsIgnoringCase(entry.path().filename().string(), fileName) &&
            fs::is_regular_file(entry.path(), error))
            matches.push_back(entry.path());
    }
    if (matches.empty()) return std::nullopt;
    // The same file on every run when several differ only in case.
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

}  // namespace nadri
