/*
 * Finds the folder that data files are named from. A folder set by the caller wins, then the
 * folder part of the path Linux gives for the running binary, then "./" when that cannot be read.
 * The override is guarded by one mutex, so threads may set and read it.
 */
#include "compat/system/program_folder.h"

#include <unistd.h>

#include <mutex>
#include <vector>

namespace compat::system {
namespace {

std::mutex g_overrideMutex;
std::string g_override;

std::string ProgramPath() {
    std::vector<char> buffer(256);
    while (true) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlink cuts a long path without an error, so a full buffer counts as cut: 256 bytes in
        // a 256-byte buffer means another try with 512.
        if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::string FolderOfProgram(std::string_view programPath) {
    size_t cut = programPath.find_last_of("/\\");
    if (cut == std::string_view::npos) return {};
    return std::string(programPath.substr(0, cut + 1));
}

std::string ProgramFolder() {
    {
        std::lock_guard<std::mutex> lock(g_overrideMutex);
        if (!g_override.empty()) return g_override;
    }
    std::string folder = FolderOfProgram(ProgramPath());
    return folder.empty() ? std::string("./") : folder;
}

void SetProgramFolder(std::string_view folder) {
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    g_override = std::string(folder);
    if (!g_override.empty() && g_override.back() != '/') g_override += '/';
}

void SetProgramFolderForTest(std::string_view folder) {
    SetProgramFolder(folder);
}

}  // namespace compat::system
