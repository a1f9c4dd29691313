/*
 * Turns game paths into files below the root and keeps the outcome of the run. Put goes through
 * Prepare, while outside writers call Prepare, write, then report through Written or Fail.
 */
#include "tools/DemoOutput.h"

#include <fstream>
#include <system_error>

namespace demo {

std::filesystem::path DemoOutput::Prepare(std::string_view gamePath) {
    std::string relative(gamePath);
    for (char& c : relative) {
        if (c == '\\') c = '/';
    }
    const std::filesystem::path file = root_ / relative;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        Fail("cannot make the folder " + file.parent_path().string() + ": " + error.message());
        return {};
    }
    return file;
}

bool DemoOutput::Put(std::string_view gamePath, const std::string& bytes) {
    const std::filesystem::path file = Prepare(gamePath);
    if (file.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, so one test covers a failed open, write or final flush.
    if (!out) {
        Fail("cannot write " + file.string());
        return false;
    }
    Written(gamePath);
    return true;
}

void DemoOutput::Fail(std::string message) {
    // Later messages are dropped; the first failure is kept.
    if (error_.empty()) error_ = std::move(message);
}

}  // namespace demo
