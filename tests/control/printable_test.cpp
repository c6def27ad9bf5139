// Text on its way to a terminal: every control character escaped, everything else kept.

#include <gtest/gtest.h>

#include <QString>

#include <string>

#include "control/printable.h"

namespace tarvik::control {
namespace {

struct PrintCase {
    std::string text;
    std::string printable;
    std::string field;
};

class Printing : public testing::TestWithParam<PrintCase> {};

TEST_P(Printing, EscapesControlCharactersOnly)
{
    const PrintCase& c = GetParam();
    EXPECT_EQ(Printable(c.text), c.printable);
    EXPECT_EQ(Field(c.text), c.field);
    // Escaping twice changes nothing, so a message may pass through more than one hand.
    EXPECT_EQ(Printable(c.printable), c.printable);
    for (const QChar ch : QString::fromStdString(Field(c.text)))
        EXPECT_NE(ch.category(), QChar::Other_Control) << int(ch.unicode());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Printing,
    testing::Values(PrintCase{("Wide"), ("Wide"), ("Wide")},
                    PrintCase{("Sch\u00f6n \u00e9t\u00e9 \u2014 \u65e5"), ("Sch\u00f6n \u00e9t\u00e9 \u2014 \u65e5"),
                              ("Sch\u00f6n \u00e9t\u00e9 \u2014 \u65e5")},
                    PrintCase{("a\tb\nc\rd"), ("a\\tb\\nc\\rd"), ("a\\tb\\nc\\rd")},
                    PrintCase{("\x1b[31mred\x07"), ("\\x1b[31mred\\x07"),
                              ("\\x1b[31mred\\x07")},
                    PrintCase{std::string("\0\x7f", 2), ("\\x00\\x7f"), ("\\x00\\x7f")},
                    PrintCase{("\u009b2J\u0085"), ("\\u009b2J\\u0085"), ("\\u009b2J\\u0085")},
                    // Bidirectional controls would show "Wide 3000" as something else; their
                    // neighbours (U+2029, U+206A) and the marks (U+200E) pass.
                    PrintCase{("\u202eediW\u202c \u202a\u2066x\u2069"),
                              ("\\u202eediW\\u202c \\u202a\\u2066x\\u2069"),
                              ("\\u202eediW\\u202c \\u202a\\u2066x\\u2069")},
                    PrintCase{("\u2029\u206a\u200e"), ("\u2029\u206a\u200e"), ("\u2029\u206a\u200e")},
                    // In a field a backslash is doubled, so "\t" typed by hand stays apart from a tab.
                    PrintCase{("a\\tb"), ("a\\tb"), ("a\\\\tb")}));

TEST(Printable, TakesBytesThatAreNotUtf8AsReplacements)
{
    EXPECT_EQ(Printable(std::string_view("a\x9b" "b\xff")), "a\xef\xbf\xbd" "b\xef\xbf\xbd");
}

TEST(QuotedName, RepeatsOnlyANameOfFittingSize)
{
    EXPECT_EQ(QuotedName("wide\x1b"), "\"wide\\x1b\"");
    EXPECT_EQ(QuotedName(std::string(256, 'n')), '"' + std::string(256, 'n') + '"');
    EXPECT_EQ(QuotedName(std::string(257, 'n')), "a name of 257 bytes");
}

}  // namespace
}  // namespace tarvik::control
