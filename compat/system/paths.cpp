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

bool SortsBefore(const Listed& a, const Listed& b) {
    std::u32string fa = Folded(a.name), fb = Folded(b.name);
    if (fa != fb) return fa < fb;
    return a.raw < b.raw;
}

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
    std::vector<Listed> out = ListFolderUnsorted(dir);
    std::sort(out.begin(), out.end(), SortsBefore);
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

// The entry of `dir` that `component` names: the exact name, else the entry
// equal without regard to case that sorts first (only folders where a folder
// is needed).
std::optional<fs::path> FindComponent(const fs::path& dir, const std::string& component, bool wantFolder) {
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
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        bool last = i + 1 == parts.size();
        if (part == ".") continue;
        if (part == "..") {
            base /= "..";
            continue;
        }
        auto found = FindComponent(base, part, !last);
        if (!found) {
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
