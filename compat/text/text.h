#pragma once
// Text conversion between the UTF-8 the programs hold in memory and the
// code page 932 bytes their files and paths hold.

#include <optional>
#include <string>
#include <string_view>

namespace compat::text {

// CP932 bytes to UTF-8; nullopt when the bytes are not valid CP932.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

// UTF-8 to CP932 bytes; nullopt when the text is not valid UTF-8 or holds a
// character CP932 cannot represent. Nothing is ever replaced silently.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

}  // namespace compat::text
