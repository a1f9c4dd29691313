// The CP932 conversion keeps a text exactly or refuses it: text it encodes
// decodes back to the same UTF-8, and bytes it decodes give valid UTF-8 that
// encodes again to bytes of that same text.
#include "compat/text/text.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/utf8.h"

using compat::text::Cp932ToUtf8;
using compat::text::Utf8ToCp932;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::AsText(data, size);

    // The input as CP932 bytes, the way a work file or a path holds them.
    if (const std::optional<std::string> text = Cp932ToUtf8(input)) {
        FUZZ_CHECK(fuzz::IsValidUtf8(*text));
        const std::optional<std::string> bytes = Utf8ToCp932(*text);
        FUZZ_CHECK(bytes);
        FUZZ_CHECK(Cp932ToUtf8(*bytes) == text);
    }

    // The input as UTF-8, the way the editor holds a name before saving it.
    if (const std::optional<std::string> bytes = Utf8ToCp932(input)) {
        FUZZ_CHECK(fuzz::IsValidUtf8(input));
        FUZZ_CHECK(Cp932ToUtf8(*bytes) == input);
    }
    return 0;
}
