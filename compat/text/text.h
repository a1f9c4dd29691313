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
// character CP932 cannot represent or would read back as another one (a
// look-alike below, or a tag character that would vanish). What it gives reads
// back exactly; nothing is ever replaced silently.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// Text as it enters a document: every character that CP932 holds only under
// another code point becomes that code point (U+00A5 YEN SIGN becomes the
// backslash 0x5C stands for, U+301C becomes U+FF5E, U+2212 becomes U+FF0D ...),
// so what is shown is what a file will hold. The look-alikes are the characters
// that come back from CP932 as one other character. Everything else, valid or
// not, is left as it is, for Utf8ToCp932 to keep or refuse.
std::string NormalizeForCp932(std::string_view utf8);

}  // namespace compat::text
