#include "compat/text/text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

using compat::text::Cp932ToUtf8;
using compat::text::NormalizeForCp932;
using compat::text::Utf8ToCp932;

TEST(Cp932, RoundTripsJapaneseAndAscii) {
    struct Case {
        std::string utf8;
        std::string cp932;
    } cases[] = {
        {"abc", "abc"},
        {"", ""},
        {"通常", "\x92\xca\x8f\xed"},
        // Half-width katakana are single bytes.
        {"ｹﾞｰﾑ", "\xb9\xde\xb0\xd1"},
        // 0x5C and 0x7E stay backslash and tilde, unlike in strict Shift-JIS.
        {"fighter\\x~", "fighter\\x~"},
        // "ソ" has 0x5C as its trail byte.
        {"ソ\\", "\x83\x5c\\"},
        // Full-width letters of the work-file header.
        {"ＮＡＤＲＩ", "\x82\x6d\x82\x60\x82\x63\x82\x71\x82\x68"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
    }
}

TEST(Cp932, RefusesWhatItCannotHold) {
    EXPECT_EQ(Utf8ToCp932("café"), std::nullopt);       // é is not in CP932
    EXPECT_EQ(Utf8ToCp932("\xff\xfe"), std::nullopt);   // not UTF-8
    EXPECT_EQ(Cp932ToUtf8("\x82"), std::nullopt);       // cut after a lead byte
    EXPECT_EQ(Cp932ToUtf8("\x85\x40"), std::nullopt);   // unassigned code
}

TEST(Cp932, LongTextGrowsTheBuffer) {
    std::string utf8;
    std::string cp932;
    for (int i = 0; i < 5000; ++i) {
        utf8 += "格闘";
        cp932 += "\x8a\x69\x93\xac";
    }
    EXPECT_EQ(Utf8ToCp932(utf8), cp932);
    EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
}

namespace {

std::string Utf8Of(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | cp >> 6);
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | cp >> 12);
        s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | cp >> 18);
        s += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

std::string Hex(char32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

}  // namespace

// One rule for every code point: entered text is normalised once, and then it
// is saved exactly or refused; only the known look-alikes change on entry.
TEST(Cp932, EveryCodePointIsKeptOrNormalisedOrRefused) {
    std::map<std::string, std::string> normalised;
    std::vector<std::string> faults;
    int refusedTags = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        const std::string text = Utf8Of(cp);
        const std::string entered = NormalizeForCp932(text);
        const std::optional<std::string> bytes = Utf8ToCp932(entered);
        if (!bytes) {
            if (entered != text) faults.push_back(Hex(cp) + " changed on entry, then refused");
            if (cp >= 0xE0000 && cp <= 0xE007F) ++refusedTags;
            continue;
        }
        if (Cp932ToUtf8(*bytes) != entered) faults.push_back(Hex(cp) + " does not read back as saved");
        if (NormalizeForCp932(entered) != entered) faults.push_back(Hex(cp) + " normalises twice");
        if (entered != text) normalised[text] = entered;
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
    const std::map<std::string, std::string> LOOK_ALIKES = {
        {"¥", "\\"}, {"‾", "~"},  {"〜", "～"}, {"−", "－"}, {"‖", "∥"},
        {"—", "―"},  {"¢", "￠"}, {"£", "￡"},  {"¬", "￢"},
    };
    EXPECT_EQ(normalised, LOOK_ALIKES);
    // Tag characters vanished in the conversion; they are refused now.
    EXPECT_EQ(refusedTags, 0x80);
}

// Text read from a file never changes on a save: every code CP932 decodes
// encodes to bytes that decode the same again.
TEST(Cp932, EverythingReadSavesAsTheSameText) {
    std::vector<std::string> faults;
    auto check = [&](const std::string& bytes) {
        const std::optional<std::string> text = Cp932ToUtf8(bytes);
        if (!text) return;
        const std::optional<std::string> saved = Utf8ToCp932(*text);
        if (!saved || Cp932ToUtf8(*saved) != text || NormalizeForCp932(*text) != *text)
            faults.push_back(bytes);
    };
    for (int lead = 0; lead < 0x100; ++lead) {
        check(std::string(1, static_cast<char>(lead)));
        for (int trail = 0x40; trail < 0x100; ++trail)
            check(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
    EXPECT_EQ(faults.size(), 0u);
}

TEST(Cp932, NormalisingLeavesOtherTextAlone) {
    EXPECT_EQ(NormalizeForCp932("C:¥データ¥技〜１"), "C:\\データ\\技～１");
    EXPECT_EQ(NormalizeForCp932("café\xff\xfe"), "café\xff\xfe");  // left for the save to refuse
    EXPECT_EQ(NormalizeForCp932("ソ\\"), "ソ\\");
    EXPECT_EQ(NormalizeForCp932("\xe3\x81"), "\xe3\x81");  // cut inside a character
}
