#include "compat/system/paths.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "compat/text/text.h"

namespace compat::system {
namespace fs = std::filesystem;
namespace {

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        static const uint32_t MIN[] = {0, 0x80, 0x800, 0x10000};
        if (cp < MIN[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Code points of valid UTF-8.
std::u32string CodePoints(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

char32_t FoldCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;     // Latin-1
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;                // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;                // Cyrillic Ѐ..Џ
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;              // full-width letters
    return c;
}

std::u32string Folded(std::string_view utf8) {
    std::u32string cps = CodePoints(utf8);
    for (char32_t& c : cps) c = FoldCase(c);
    return cps;
}

// A name from a folder listing as UTF-8: folders copied from Windows may hold
// code page 932 names. nullopt when it is neither.
std::optional<std::string> ListedName(const std::string& raw) {
    if (IsValidUtf8(raw)) return raw;
    return text::Cp932ToUtf8(raw);
}

// The readings of a game path: as UTF-8 when valid, and as code page 932 when
// that gives something else. Separators are mapped after decoding.
std::vector<std::string> Readings(std::string_view gamePath) {
    std::vector<std::string> out;
    if (IsValidUtf8(gamePath)) out.emplace_back(gamePath);
    bool ascii = std::all_of(gamePath.begin(), gamePath.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        if (auto decoded = text::Cp932ToUtf8(gamePath); decoded && (out.empty() || *decoded != out[0]))
            out.push_back(*decoded);
    }
    for (std::string& s : out) std::replace(s.begin(), s.end(), '\\', '/');
    return out;
}

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

const fs::path& Here(const fs::path& dir) {
    static const fs::path dot(".");
    return dir.empty() ? dot : dir;
}

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

struct Listed {
    std::string raw;   // the name on disk
    std::string name;  // as UTF-8
    bool isFolder;
};

std::vector<Listed> ListFolderUnsorted(const fs::path& dir) {
    std::vector<Listed> out;
    std::error_code ec;
    fs::directory_iterator it(Here(dir), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string raw = it->path().filename().string();
        if (raw.empty() || raw == "." || raw == "..") continue;
        auto name = ListedName(raw);
        // A backslash in a name would read as a separator in every game path.
        if (!name || name->find('\\') != std::string::npos) continue;
        std::error_code ec2;
        out.push_back({raw, *name, it->is_directory(ec2)});
    }
    return out;
}

std::vector<Listed> ListFolder(const fs::path& dir) {
    std::vector<Listed> listed = ListFolderUnsorted(dir);
    // By case-folded name, then bytes; each name is folded once, not in every comparison.
    std::vector<std::pair<std::u32string, size_t>> keys;
    keys.reserve(listed.size());
    for (size_t i = 0; i < listed.size(); ++i) keys.emplace_back(Folded(listed[i].name), i);
    std::sort(keys.begin(), keys.end(), [&listed](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return listed[a.second].raw < listed[b.second].raw;
    });
    std::vector<Listed> out;
    out.reserve(listed.size());
    for (const auto& key : keys) out.push_back(std::move(listed[key.second]));
    return out;
}

// What a folder holds, by case-folded name: the entry that sorts first among
// those equal without regard to case, and the same among folders only. Kept per
// folder while the folder's time stamp stays, since a fighter's pictures are all
// looked up in the same few folders.
struct FolderIndex {
    fs::file_time_type stamp;
    std::unordered_map<std::u32string, Listed> any;
    std::unordered_map<std::u32string, Listed> folders;
};

void KeepFirst(std::unordered_map<std::u32string, Listed>& map, std::u32string key, const Listed& entry) {
    auto [it, added] = map.try_emplace(std::move(key), entry);
    if (!added && entry.raw < it->second.raw) it->second = entry;
}

std::mutex g_indexMutex;
std::map<fs::path, FolderIndex> g_indexes;
constexpr size_t MAX_INDEXES = 256;

FolderIndex BuildIndex(const fs::path& dir, fs::file_time_type stamp) {
    FolderIndex index;
    index.stamp = stamp;
    for (const Listed& entry : ListFolderUnsorted(dir)) {
        std::u32string f = Folded(entry.name);
        if (entry.isFolder) KeepFirst(index.folders, f, entry);
        KeepFirst(index.any, std::move(f), entry);
    }
    return index;
}

std::optional<Listed> Lookup(const fs::path& dir, const std::u32string& folded, bool wantFolder) {
    std::error_code ec;
    fs::path key = fs::absolute(Here(dir), ec);
    if (ec) return std::nullopt;
    fs::file_time_type stamp = fs::last_write_time(key, ec);
    if (ec) return std::nullopt;
    std::lock_guard<std::mutex> lock(g_indexMutex);
    auto it = g_indexes.find(key);
    bool fresh = false;
    if (it == g_indexes.end() || it->second.stamp != stamp) {
        if (g_indexes.size() >= MAX_INDEXES) g_indexes.clear();
        it = g_indexes.insert_or_assign(key, BuildIndex(dir, stamp)).first;
        fresh = true;
    }
    for (;;) {
        const auto& map = wantFolder ? it->second.folders : it->second.any;
        auto found = map.find(folded);
        // A time stamp can stay the same over quick changes: a miss, or an entry
        // that has gone, is looked up once more in a fresh listing.
        if (found != map.end() && Exists(dir / found->second.raw)) return found->second;
        if (fresh) return std::nullopt;
        it->second = BuildIndex(dir, stamp);
        fresh = true;
    }
}

// The listings of a ListingScope: per folder its names on disk, with the same
// choice among names equal without regard to case as FolderIndex; and the
// components already resolved, found exactly without a listing.
struct ScopeListing {
    std::unordered_map<std::string, bool> raw;  // name on disk -> is a folder
    FolderIndex index;
};
struct ScopeCache {
    std::unordered_map<fs::path::string_type, ScopeListing> listings;
    // Folders by the folder and the component that named them.
    std::unordered_map<std::string, std::optional<fs::path>> folders;
    // Folders by where a path started and its components up to its last one.
    std::unordered_map<std::string, std::optional<fs::path>> parents;
};
thread_local ScopeCache* t_scope = nullptr;

const ScopeListing& ListingInScope(const fs::path& dir) {
    auto it = t_scope->listings.find(dir.native());
    if (it != t_scope->listings.end()) return it->second;
    // One pass over the folder: every name for exact matches, and those a
    // game path can name (as ListFolderUnsorted keeps them) by folded name.
    ScopeListing listing;
    std::error_code ec;
    fs::directory_iterator entries(Here(dir), ec), end;
    for (; !ec && entries != end; entries.increment(ec)) {
        std::string raw = entries->path().filename().string();
        std::error_code ec2;
        const bool isFolder = entries->is_directory(ec2);
        listing.raw.emplace(raw, isFolder);
        if (raw.empty() || raw == "." || raw == "..") continue;
        auto name = ListedName(raw);
        if (!name || name->find('\\') != std::string::npos) continue;
        const Listed entry{std::move(raw), std::move(*name), isFolder};
        std::u32string folded = Folded(entry.name);
        if (isFolder) KeepFirst(listing.index.folders, folded, entry);
        KeepFirst(listing.index.any, std::move(folded), entry);
    }
    return t_scope->listings.emplace(dir.native(), std::move(listing)).first->second;
}

// FindComponent below within a scope: a component that exists by its exact
// name is kept once found; other names are found in the folder's listing.
std::optional<fs::path> FindComponentInScope(const fs::path& dir, const std::string& component,
                                             bool wantFolder) {
    std::string key;
    if (wantFolder) {
        key = dir.native();
        key += '\0';
        key += component;
        if (auto known = t_scope->folders.find(key); known != t_scope->folders.end()) return known->second;
    }
    std::optional<fs::path> found;
    if (!t_scope->listings.contains(dir.native())) {
        // Folders on the way are mostly named exactly: they need no listing.
        fs::path exact = dir / component;
        if (Exists(exact) && (!wantFolder || IsFolder(exact))) found = exact;
    }
    if (!found) {
        const ScopeListing& listing = ListingInScope(dir);
        if (auto exact = listing.raw.find(component);
            exact != listing.raw.end() && (!wantFolder || exact->second)) {
            found = dir / component;
        } else {
            const auto& map = wantFolder ? listing.index.folders : listing.index.any;
            if (auto entry = map.find(Folded(component)); entry != map.end()) found = dir / entry->second.raw;
        }
    }
    if (wantFolder) t_scope->folders.emplace(std::move(key), found);
    return found;
}

// The entry of `dir` that `component` names: the exact name, else the entry
// equal without regard to case that sorts first (only folders where a folder
// is needed).
std::optional<fs::path> FindComponent(const fs::path& dir, const std::string& component, bool wantFolder) {
    if (t_scope) return FindComponentInScope(dir, component, wantFolder);
    fs::path exact = dir / component;
    if (Exists(exact) && (!wantFolder || IsFolder(exact))) return exact;
    auto entry = Lookup(dir, Folded(component), wantFolder);
    if (!entry) return std::nullopt;
    return dir / entry->raw;
}

// Resolves the components one by one from `base`; with `lastMayBeNew` the last
// one need not exist.
std::optional<fs::path> ResolveParts(fs::path base, const std::vector<std::string>& parts,
                                     bool lastMayBeNew) {
    // Within a scope the folder that holds the last component is kept, so the
    // files of one folder each cost one look-up in its listing.
    size_t first = 0;
    std::string parentKey;
    if (t_scope && parts.size() > 1) {
        parentKey = base.native();
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            parentKey += '\0';
            parentKey += parts[i];
        }
        if (auto known = t_scope->parents.find(parentKey); known != t_scope->parents.end()) {
            if (!known->second) return std::nullopt;
            base = *known->second;
            first = parts.size() - 1;
            parentKey.clear();
        }
    }
    for (size_t i = first; i < parts.size(); ++i) {
        if (i + 1 == parts.size() && !parentKey.empty()) t_scope->parents.emplace(parentKey, base);
        const std::string& part = parts[i];
        bool last = i + 1 == parts.size();
        if (part == ".") continue;
        if (part == "..") {
            base /= "..";
            continue;
        }
        auto found = FindComponent(base, part, !last);
        if (!found) {
            if (!last && !parentKey.empty()) t_scope->parents.emplace(parentKey, std::nullopt);
            if (last && lastMayBeNew && IsFolder(Here(base))) return base / part;
            return std::nullopt;
        }
        base = *found;
    }
    // "." and ".\" leave nothing to join; they name the current folder.
    return base.empty() ? fs::path(".") : base;
}

std::optional<fs::path> ResolveFrom(const fs::path& base, std::string_view gamePath, bool lastMayBeNew) {
    for (const std::string& reading : Readings(gamePath)) {
        fs::path start = !reading.empty() && reading[0] == '/' ? fs::path("/") : base;
        auto parts = Split(reading);
        if (parts.empty()) {
            if (start.empty()) start = ".";
            if (IsFolder(start)) return start;
            continue;
        }
        if (auto found = ResolveParts(start, parts, lastMayBeNew)) return found;
    }
    return std::nullopt;
}

bool HasWildcards(std::string_view s) {
    return s.find_first_of("*?") != std::string_view::npos;
}

bool MatchFrom(const std::u32string& p, size_t pi, const std::u32string& n, size_t ni) {
    // Greedy with one backtrack point per star: linear enough for file names.
    size_t starP = std::u32string::npos, starN = 0;
    while (ni < n.size()) {
        // Guard: the star is tested first; a name holding '*' itself (Linux allows it) would
        // otherwise match the pattern's star as a plain character and lose the star's run.
        if (pi < p.size() && p[pi] == U'*') {
            starP = pi++;
            starN = ni;
        } else if (pi < p.size() && (p[pi] == U'?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (starP != std::u32string::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == U'*') ++pi;
    return pi == p.size();
}

}  // namespace

ListingScope::ListingScope() : owner_(t_scope == nullptr) {
    if (owner_) t_scope = new ScopeCache;
}

ListingScope::~ListingScope() {
    if (!owner_) return;
    delete t_scope;
    t_scope = nullptr;
}

std::optional<std::string> DecodeGamePath(std::string_view gamePath) {
    auto readings = Readings(gamePath);
    if (readings.empty()) return std::nullopt;
    return readings.front();
}

std::optional<fs::path> ResolvePath(std::string_view gamePath) {
    return ResolveFrom(fs::path(), gamePath, false);
}

std::optional<fs::path> ResolvePathForWriting(std::string_view gamePath) {
    return ResolveFrom(fs::path(), gamePath, true);
}

std::vector<FoundEntry> FindEntries(std::string_view gamePattern) {
    std::vector<FoundEntry> out;
    for (const std::string& reading : Readings(gamePattern)) {
        size_t cut = reading.rfind('/');
        std::string folder = cut == std::string::npos ? std::string() : reading.substr(0, cut + 1);
        std::string pattern = cut == std::string::npos ? reading : reading.substr(cut + 1);
        if (pattern.empty()) continue;
        std::optional<fs::path> dir =
            folder.empty() ? std::optional<fs::path>(fs::path()) : ResolveFrom(fs::path(), folder, false);
        if (!dir || !IsFolder(Here(*dir))) continue;
        for (const Listed& entry : ListFolder(*dir)) {
            bool match = HasWildcards(pattern) ? WildcardMatches(pattern, entry.name)
                                               : NamesEqualIgnoringCase(pattern, entry.name);
            if (match) out.push_back({entry.name, entry.isFolder});
        }
        if (!out.empty()) break;
    }
    return out;
}

bool FileExistsIn(std::string_view folder, std::string_view name) {
    auto dir = ResolveFrom(fs::path(), folder, false);
    if (!dir || !IsFolder(Here(*dir))) return false;
    auto file = ResolveFrom(*dir, name, false);
    std::error_code ec;
    return file && fs::is_regular_file(*file, ec);
}

bool NamesEqualIgnoringCase(std::string_view a, std::string_view b) {
    return Folded(a) == Folded(b);
}

bool WildcardMatches(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") return true;
    return MatchFrom(Folded(pattern), 0, Folded(name), 0);
}

}  // namespace compat::system
