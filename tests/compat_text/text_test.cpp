#include <gtest/gtest.h>

#include "compat/text/text.h"

using compat::text::Cp932ToUtf8;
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
