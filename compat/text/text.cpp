#include "compat/text/text.h"

#include <iconv.h>

#include <cerrno>

namespace compat::text {
namespace {

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// The length of the UTF-8 sequence that starts `s` (never 0 for a non-empty
// `s`); a byte that starts no well-formed sequence counts as one.
size_t SequenceLength(std::string_view s) {
    const unsigned char lead = static_cast<unsigned char>(s[0]);
    const size_t length = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 1;
    if (length > s.size()) return 1;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 1;
    return length;
}

// One converter per direction and thread; iconv_open is too slow to pay per string.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::optional<std::string> Convert(std::string_view in) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        std::string out(in.size() * 2 + 8, '\0');
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        size_t done = 0;
        while (true) {
            char* dst = out.data() + done;
            size_t dstLeft = out.size() - done;
            size_t r = iconv(cd_, srcLeft ? &src : nullptr, &srcLeft, &dst, &dstLeft);
            done = out.size() - dstLeft;
            if (r != static_cast<size_t>(-1)) {
                // A positive count means characters were changed to stand-ins.
                if (r > 0) return std::nullopt;
                if (srcLeft == 0) break;
                continue;
            }
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            return std::nullopt;  // EILSEQ or EINVAL: not convertible, or cut in a character
        }
        out.resize(done);
        return out;
    }

private:
    iconv_t cd_;
};

// iconv's conversion as it is: it maps look-alikes to CP932's own code and
// drops tag characters without a word.
std::optional<std::string> EncodeAsIconvDoes(std::string_view utf8) {
    thread_local Converter conv("CP932", "UTF-8");
    return conv.Convert(utf8);
}

}  // namespace

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
    if (IsAscii(cp932)) return std::string(cp932);
    thread_local Converter conv("UTF-8", "CP932");
    return conv.Convert(cp932);
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    std::optional<std::string> bytes = EncodeAsIconvDoes(utf8);
    // Guard: iconv changes look-alikes and drops tag characters without a word;
    // text that would not read back exactly is refused instead.
    if (!bytes || Cp932ToUtf8(*bytes) != utf8) return std::nullopt;
    return bytes;
}

std::string NormalizeForCp932(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::string_view character = utf8.substr(0, SequenceLength(utf8));
        utf8.remove_prefix(character.size());
        std::optional<std::string> back;
        if (character.size() > 1) {
            if (std::optional<std::string> bytes = EncodeAsIconvDoes(character)) back = Cp932ToUtf8(*bytes);
        }
        const bool lookAlike =
            back && !back->empty() && *back != character && SequenceLength(*back) == back->size();
        out += lookAlike ? std::string_view(*back) : character;
    }
    return out;
}

}  // namespace compat::text
