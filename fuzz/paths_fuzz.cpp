// The path resolver over a small fighter tree with names in mixed case, in UTF-8
// and in CP932 bytes. Whatever the game path, what is resolved exists, a search
// lists only entries that match its pattern and that resolve again, and the
// name comparisons agree with themselves.
//
// The target works inside its tree (game paths are relative to the current
// folder): give libFuzzer absolute paths for its corpus and artifacts.
#include <unistd.h>

#include <algorithm>
#include <set>

#include "compat/system/paths.h"
#include "compat/text/text.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/utf8.h"

namespace {

namespace fs = std::filesystem;
using namespace compat::system;

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

void MakeTree(const fs::path& root) {
    const std::string ken = *compat::text::Utf8ToCp932("ケン");  // a name copied from Windows as it was
    for (const fs::path& folder :
         {fs::path("Fighter/Ryu/Bmp"), fs::path("Fighter/Ryu/wav"), fs::path("Fighter/ryu"),
          fs::path("Fighter/リュウ"), fs::path("Fighter") / ken, fs::path("ＡＢＣ")}) {
        fs::create_directories(root / folder);
    }
    for (const fs::path& file :
         {fs::path("Fighter/Ryu/Bmp/gpc000.bmp"), fs::path("Fighter/Ryu/Bmp/GPC001.BMP"),
          fs::path("Fighter/Ryu/wav/Snd000.wav"), fs::path("Fighter/Ryu/Ryu.kyv"),
          fs::path("Fighter/ryu/x.kyv"), fs::path("Fighter/リュウ/a.txt"),
          fs::path("Fighter") / ken / "b.txt", fs::path("Äpfel.txt"), fs::path("Ωmega"), fs::path("readme"),
          fs::path("ＡＢＣ/ｄｅｆ.txt")}) {
        fuzz::WriteFile(root / file, "x");
    }
}

void CheckDecoding(std::string_view path) {
    const std::optional<std::string> decoded = DecodeGamePath(path);
    if (fuzz::IsValidUtf8(path)) {
        std::string expected(path);
        std::replace(expected.begin(), expected.end(), '\\', '/');
        FUZZ_CHECK(decoded == expected);
    }
    if (!decoded) return;
    FUZZ_CHECK(fuzz::IsValidUtf8(*decoded));
    FUZZ_CHECK(decoded->find('\\') == std::string::npos);
}

void CheckResolving(std::string_view path) {
    const std::optional<fs::path> found = ResolvePath(path);
    if (found) FUZZ_CHECK(Exists(*found));
    const std::optional<fs::path> forWriting = ResolvePathForWriting(path);
    if (forWriting) {
        const fs::path folder = forWriting->parent_path();
        FUZZ_CHECK(IsFolder(folder.empty() ? fs::path(".") : folder));
    }
    // A path with one reading that names an existing entry is written to that entry.
    if (found && IsAscii(path)) FUZZ_CHECK(forWriting == found);
}

void CheckSearch(std::string_view pattern) {
    const std::vector<FoundEntry> entries = FindEntries(pattern);
    std::set<std::string> seen;
    const std::string decoded = DecodeGamePath(pattern).value_or("");
    const size_t cut = decoded.rfind('/');
    const std::string folder = cut == std::string::npos ? "" : decoded.substr(0, cut + 1);
    const std::string last = cut == std::string::npos ? decoded : decoded.substr(cut + 1);
    for (const FoundEntry& entry : entries) {
        FUZZ_CHECK(!entry.name.empty() && entry.name != "." && entry.name != "..");
        FUZZ_CHECK(entry.name.find_first_of("/\\") == std::string::npos);
        FUZZ_CHECK(fuzz::IsValidUtf8(entry.name));
        FUZZ_CHECK(seen.insert(entry.name).second);
        if (!IsAscii(pattern)) continue;  // a second reading may have found them
        const bool wildcards = last.find_first_of("*?") != std::string::npos;
        FUZZ_CHECK(wildcards ? WildcardMatches(last, entry.name) : NamesEqualIgnoringCase(last, entry.name));
        const std::optional<fs::path> again = ResolvePath(folder + entry.name);
        FUZZ_CHECK(again && IsFolder(*again) == entry.isFolder);
        if (!entry.isFolder) FUZZ_CHECK(FileExistsIn(folder.empty() ? "." : folder, entry.name));
    }
}

void CheckNames(std::string_view a, std::string_view b) {
    FUZZ_CHECK(NamesEqualIgnoringCase(a, a));
    FUZZ_CHECK(NamesEqualIgnoringCase(a, b) == NamesEqualIgnoringCase(b, a));
    FUZZ_CHECK(WildcardMatches("*", a));
    FUZZ_CHECK(WildcardMatches("*.*", a));
    if (a.find_first_of("*?") == std::string_view::npos) {
        FUZZ_CHECK(WildcardMatches(a, b) == NamesEqualIgnoringCase(a, b));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fs::path root = fuzz::ScratchFolder() / "game";
    MakeTree(root);
    FUZZ_CHECK(::chdir(root.c_str()) == 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    // Paths hold no NUL; a NUL splits the input into two names to compare.
    const size_t nul = input.find('\0');
    const std::string_view path = input.substr(0, nul);
    // Paths that leave the tree would make the run depend on the machine.
    if (path.find("..") != std::string_view::npos || path.starts_with('/') || path.starts_with('\\'))
        return -1;
    CheckDecoding(path);
    CheckResolving(path);
    CheckSearch(path);
    // The comparisons take UTF-8 names, which is all the resolver hands them.
    const std::string_view other = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
    if (nul != std::string_view::npos && fuzz::IsValidUtf8(path) && fuzz::IsValidUtf8(other))
        CheckNames(path, other);
    return 0;
}
