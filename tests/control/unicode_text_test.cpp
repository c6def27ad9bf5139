// The command line's own Unicode: decoding that never loses what follows a bad byte, and
// case folding that agrees with the toolkit's wherever it folds at all.

#include <gtest/gtest.h>

#include <QChar>

#include <string>

#include "control/unicode_text.h"

namespace tarvik::control {
namespace {

TEST(DecodeUtf8, ReplacesEachIllFormedPartAndKeepsTheRest)
{
    struct Case {
        std::string bytes;
        std::u32string text;
    };
    const Case cases[] = {
        {"Sch\xc3\xb6n \xe2\x80\x94 \xf0\x9f\x93\xbb", U"Sch\u00f6n \u2014 \U0001F4FB"},
        {"a\x9b" "b\xff", U"a\uFFFDb\uFFFD"},
        {"\xe2\x82" "A", U"\uFFFDA"},              // cut short: one replacement, then the letter
        {"\xc0\xaf", U"\uFFFD\uFFFD"},              // overlong "/"
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},    // a surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xf0\x9f\x93", U"\uFFFD"},                // the text ends inside a sequence
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.text) << c.bytes;
        // What was well formed comes back byte for byte.
        if (c.text.find(U'\uFFFD') == std::u32string::npos) {
            EXPECT_EQ(EncodeUtf8(c.text), c.bytes);
        }
    }
}

TEST(FoldCase, AgreesWithTheToolkitWhereverItFolds)
{
    // Every fold made is the toolkit's, and in the scripts it claims it misses none.
    const auto claimed = [](char32_t c) {
        return c < 0x180 || (c >= 0x386 && c <= 0x3CE) || (c >= 0x400 && c < 0x530) || (c >= 0x531 && c <= 0x556) ||
               (c >= 0xFF21 && c <= 0xFF3A);
    };
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const char32_t mine = FoldCase(c);
        const char32_t qt = QChar::toCaseFolded(c);
        if (mine != c || claimed(c)) {
            EXPECT_EQ(mine, qt) << std::hex << static_cast<unsigned>(c);
        }
    }
}

}  // namespace
}  // namespace tarvik::control
