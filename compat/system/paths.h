#pragma once
// Game paths to real files. The game names files the way its data was made:
// "fighter\Ryu\Bmp\gpc000.bmp", '\' between components, in UTF-8 or in code
// page 932 bytes, and letters in any case. Relative paths start in the current
// folder (the game runs in its program folder).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace compat::system {

// The game path as UTF-8 with '/' separators. Valid UTF-8 is taken as it is,
// anything else is decoded from code page 932 first (0x5C can be a trail byte
// there, so separators are mapped only after decoding). nullopt when neither fits.
std::optional<std::string> DecodeGamePath(std::string_view gamePath);

// The existing file or folder the game path names, each component matched
// without regard to case (an exact match wins; among several others the first in
// FindEntries order). nullopt when any component is missing.
std::optional<std::filesystem::path> ResolvePath(std::string_view gamePath);

// Like ResolvePath for a file about to be written: its folder must exist; the
// last component is the existing entry that matches it, or the name as given.
std::optional<std::filesystem::path> ResolvePathForWriting(std::string_view gamePath);

// While one lives on a thread, the folders that thread looks into are listed
// once and their listings kept: paths resolve against the listings without
// asking the disk again, as a fighter's hundreds of pictures and sounds all lie
// in the same few folders. Meant for the span of one load; changes made on disk
// meanwhile may go unseen. Scopes nest; the outermost one owns the listings.
class ListingScope {
  public:
    ListingScope();
    ~ListingScope();
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;

  private:
    bool owner_;
};

struct FoundEntry {
    std::string name;  // UTF-8, without folder
    bool isFolder = false;
};

// Entries of a folder matching a wildcard pattern in its last component
// ("fighter\*", "fighter\Ryu\*.kyv"; '*' any run, '?' one character, no case),
// in one fixed order: case-folded name, then bytes. "." and ".." never appear.
// An unresolvable folder gives nothing.
std::vector<FoundEntry> FindEntries(std::string_view gamePattern);

// True when `name` (a game path, possibly with folders) is an existing file
// inside `folder` (a game path).
bool FileExistsIn(std::string_view folder, std::string_view name);

// Case-insensitive comparison of two UTF-8 names (ASCII, Latin-1, Greek,
// Cyrillic and full-width letters fold to upper case).
bool NamesEqualIgnoringCase(std::string_view a, std::string_view b);

// Wildcard match of a UTF-8 name against a pattern, without regard to case.
// "*.*" matches every name, with or without a dot.
bool WildcardMatches(std::string_view pattern, std::string_view name);

}  // namespace compat::system
