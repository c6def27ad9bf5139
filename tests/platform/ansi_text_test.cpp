// Profile texts as the program shows them: UTF-8 as it is, anything else as Windows-1252.

#include <gtest/gtest.h>

#include <string>

#include "platform/ansi_text.h"
#include "platform/ini_text.h"

namespace tarvik::platform {
namespace {

TEST(AnsiText, ValidUtf8StaysAndAnythingElseReadsAsWindows1252)
{
    struct Case {
        const char* what;
        std::string bytes, shown;
    };
    const Case cases[] = {
        {"ASCII", "&Wide", "&Wide"},
        {"UTF-8 accents", "&Sch\xC3\xA4rfe", "&Sch\xC3\xA4rfe"},
        {"UTF-8 up to four bytes", "\xE2\x82\xAC \xF0\x9F\x93\xBB", "\xE2\x82\xAC \xF0\x9F\x93\xBB"},
        {"a Windows accent", "&Sch\xE4rfe", "&Sch\xC3\xA4rfe"},
        {"the euro sign and quotes", "\x80 \x93ok\x94", "\xE2\x82\xAC \xE2\x80\x9Cok\xE2\x80\x9D"},
        {"the last of the block", "\x9F\x9E", "\xC5\xB8\xC5\xBE"},
        {"the five unassigned bytes, as Latin-1", "\x81\x8D\x8F\x90\x9D",
         "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"Latin-1's upper half", "\xA0\xFF", "\xC2\xA0\xC3\xBF"},
        {"one stray byte makes the whole text Windows-1252", "\xC3\xA4 \xE4", "\xC3\x83\xC2\xA4 \xC3\xA4"},
        {"an overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        {"a cut character in a short text", "ab\xC3", "ab\xC3\x83"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFromAnsi(c.bytes), c.shown) << c.what;
}

TEST(AnsiText, AUtf8TextCutByTheReadLosesOnlyItsCutCharacter)
{
    // 4095 bytes: 2047 two-byte characters and the first byte of one more.
    std::string cut;
    for (int i = 0; i < 2047; ++i)
        cut += "\xC3\xA4";
    cut += '\xC3';
    ASSERT_EQ(cut.size(), ini::kMaxText);
    EXPECT_EQ(TextFromAnsi(cut), cut.substr(0, cut.size() - 1));
    // A Windows text cut there reads as Windows-1252 whole: its other accents are no UTF-8.
    const std::string windows = "\xE4" + std::string(ini::kMaxText - 2, 'a') + "\xE4";
    EXPECT_EQ(TextFromAnsi(windows), "\xC3\xA4" + std::string(ini::kMaxText - 2, 'a') + "\xC3\xA4");
}

}  // namespace
}  // namespace tarvik::platform
