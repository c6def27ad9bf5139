// Number reading of dialog fields against a reference written straight from the rules
// a dialog promises its user, on every input.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "gui/framework/ddx_number.h"

namespace {

// What a field's text means, read the slow and obvious way.
struct Reading {
    bool number = false;
    bool negative = false;
    bool huge = false;         // more than ten significant digits: beyond any 32-bit value
    std::uint64_t magnitude = 0;
};

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

Reading Read(std::string_view text)
{
    Reading r;
    std::string_view t = text.substr(0, 31);
    std::size_t i = 0;
    while (i < t.size() && Blank(t[i]))
        ++i;
    const bool leadingZero = i < t.size() && t[i] == '0';
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        r.negative = t[i++] == '-';
    const std::size_t digitsBegin = i;
    while (i < t.size() && Digit(t[i]))
        ++i;
    std::string digits(t.substr(digitsBegin, i - digitsBegin));
    while (i < t.size() && Blank(t[i]))
        ++i;
    if (i != t.size())
        return r;  // something other than blanks after the number
    const std::size_t significant = digits.find_first_not_of('0');
    if (significant == std::string::npos) {
        r.number = leadingZero;  // no digits, or only zeros
        return r;
    }
    digits.erase(0, significant);
    r.huge = digits.size() > 10;
    if (!r.huge)
        r.magnitude = std::strtoull(digits.c_str(), nullptr, 10);
    r.number = true;
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarvik::fuzz::Check;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Reading r = Read(text);
    // Anything beyond 32 bits in either direction is the same for both readings.
    const std::int64_t exact = r.huge ? INT64_MAX : static_cast<std::int64_t>(r.magnitude);

    // Sentinels no accepted text could produce by chance: a refused text must leave the
    // member as it was.
    int signedValue = 0x5A5A5A5A;
    const bool signedOk = tarvik::fw::ParseDdxInt(text, signedValue);
    Check(signedOk == r.number, "int: accepted exactly the texts the rules accept");
    if (signedOk) {
        const std::int64_t want = r.negative ? std::max<std::int64_t>(-exact, INT_MIN)
                                             : std::min<std::int64_t>(exact, INT_MAX);
        Check(signedValue == want, "int: the value the text spells, clamped to 32 bits");
    } else {
        Check(signedValue == 0x5A5A5A5A, "int: a refused text leaves the value alone");
    }

    unsigned int unsignedValue = 0xA5A5A5A5u;
    const bool unsignedOk = tarvik::fw::ParseDdxUInt(text, unsignedValue);
    Check(unsignedOk == (r.number && !r.negative),
          "unsigned: accepted exactly the texts the rules accept, none with a minus");
    if (unsignedOk) {
        const std::int64_t want = std::min<std::int64_t>(exact, UINT_MAX);
        Check(unsignedValue == want, "unsigned: the value the text spells, clamped to 32 bits");
    } else {
        Check(unsignedValue == 0xA5A5A5A5u, "unsigned: a refused text leaves the value alone");
    }
    return 0;
}
