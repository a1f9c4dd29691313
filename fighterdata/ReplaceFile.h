// Whole-file writes that never leave a half-written file behind.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fighterdata {

// Writes the bytes to a temporary file beside `path` and renames it over
// `path`; on any failure the temporary is removed and a file already at `path`
// stays as it was. Returns whether the file now holds the bytes.
bool ReplaceFile(const std::string& path, std::string_view bytes);

// The whole content of a file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace fighterdata
