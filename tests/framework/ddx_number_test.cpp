// The number rules of the dialogs' integer fields, case by case.

#include <climits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "gui/framework/ddx_number.h"

namespace {

using tarvik::fw::ParseDdxInt;
using tarvik::fw::ParseDdxUInt;

// Feeds each text of one table to both the signed and the unsigned parser and checks whether it is
// accepted and which value comes out. A row holds the text and two optional results, where an
// empty one means refusal and the output variable must then keep its preset. The parsers are
// called directly, so no dialog is involved.
struct NumberCase {
    std::string text;
    std::optional<long long> asInt;       // nullopt: refused
    std::optional<long long> asUnsigned;  // nullopt: refused
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NumberCase. Failures then show the quoted text instead of a dump of the struct.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DdxNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DdxNumberTest, ReadsAsTheFieldsDo)
{
    const NumberCase& c = GetParam();
    // No row expects 12345, nor 777 for the unsigned parser, so an untouched output is
    // recognisable.
    int i = 12345;
    const bool intOk = ParseDdxInt(c.text, i);
    // Fatal, because a wrongly accepted text would go on to dereference an empty optional.
    ASSERT_EQ(intOk, c.asInt.has_value()) << "int: \"" << c.text << "\"";
    if (intOk)
        EXPECT_EQ(i, *c.asInt) << "\"" << c.text << "\"";
    else
        EXPECT_EQ(i, 12345) << "a refused text must leave the value alone";

    unsigned u = 777;
    const bool uintOk = ParseDdxUInt(c.text, u);
    ASSERT_EQ(uintOk, c.asUnsigned.has_value()) << "unsigned: \"" << c.text << "\"";
    if (uintOk)
        EXPECT_EQ(u, *c.asUnsigned) << "\"" << c.text << "\"";
    else
        EXPECT_EQ(u, 777u);
}

// Thirty blanks put a following 7 at position 31, the last that counts. One more blank pushes it
// to position 32, leaving only blanks, which are refused.
const std::string kBlanks30(30, ' ');

// In the row ending in x, 31 digits fill the limit, so the letter is never seen and the huge
// number clamps. In the long row of zeros the 5 lies past the limit, which leaves 0. 2147483648
// shows the two types parting: the signed result clamps to INT_MAX while the unsigned one is
// exact.
INSTANTIATE_TEST_SUITE_P(
    Table, DdxNumberTest,
    ::testing::Values(
        // Plain numbers and blanks around them.
        NumberCase{"1600", 1600, 1600}, NumberCase{" \t1600 \t", 1600, 1600}, NumberCase{"0", 0, 0},
        NumberCase{"007", 7, 7}, NumberCase{"  0", 0, 0}, NumberCase{"000", 0, 0},
        // Signs: '+' is fine, '-' only for signed; a signed zero is no number.
        NumberCase{"+5", 5, 5}, NumberCase{"-5", -5, std::nullopt}, NumberCase{"  -5", -5, std::nullopt},
        NumberCase{"+0", std::nullopt, std::nullopt}, NumberCase{"-0", std::nullopt, std::nullopt},
        NumberCase{"-007", -7, std::nullopt}, NumberCase{"+", std::nullopt, std::nullopt},
        NumberCase{"-", std::nullopt, std::nullopt}, NumberCase{"- 5", std::nullopt, std::nullopt},
        NumberCase{"++5", std::nullopt, std::nullopt},
        // Nothing, letters, separators and anything after the number.
        NumberCase{"", std::nullopt, std::nullopt}, NumberCase{"   ", std::nullopt, std::nullopt},
        NumberCase{"abc", std::nullopt, std::nullopt}, NumberCase{"12a", std::nullopt, std::nullopt},
        NumberCase{"1,200", std::nullopt, std::nullopt}, NumberCase{"1.5", std::nullopt, std::nullopt},
        NumberCase{"1 2", std::nullopt, std::nullopt}, NumberCase{"0x10", std::nullopt, std::nullopt},
        NumberCase{"0-5", std::nullopt, std::nullopt}, NumberCase{"\n5", std::nullopt, std::nullopt},
        NumberCase{"5\n", std::nullopt, std::nullopt}, NumberCase{"١٢", std::nullopt, std::nullopt},
        // Only the first 31 characters count.
        NumberCase{"1234567890123456789012345678901x", INT_MAX, UINT_MAX},
        NumberCase{kBlanks30 + "7", 7, 7}, NumberCase{kBlanks30 + " 7", std::nullopt, std::nullopt},
        NumberCase{"0000000000000000000000000000000005", 0, 0},
        // Beyond 32 bits the value clamps.
        NumberCase{"2147483647", INT_MAX, 2147483647}, NumberCase{"2147483648", INT_MAX, 2147483648LL},
        NumberCase{"-2147483648", INT_MIN, std::nullopt}, NumberCase{"-2147483649", INT_MIN, std::nullopt},
        NumberCase{"4294967295", INT_MAX, UINT_MAX}, NumberCase{"4294967296", INT_MAX, UINT_MAX},
        NumberCase{"99999999999999999999", INT_MAX, UINT_MAX},
        NumberCase{"-99999999999999999999", INT_MIN, std::nullopt}),
    [](const ::testing::TestParamInfo<NumberCase>& p) { return tarvik::test::CaseName(p.index, p.param.text); });

}  // namespace
