#include "gui/framework/ddx_number.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace tarvik::fw {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

struct Scanned {
    bool negative = false;
    std::uint64_t magnitude = 0;  // saturates well above the 32-bit range
};

// The common part of both readings; false when the text is no number at all.
bool Scan(std::string_view text, Scanned& out)
{
    text = text.substr(0, std::min(text.size(), kDdxTextLimit));
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const bool startsWithZero = i < text.size() && text[i] == '0';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        out.negative = text[i] == '-';
        ++i;
    }
    constexpr std::uint64_t kSaturated = std::uint64_t{1} << 40;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        out.magnitude = std::min(kSaturated, out.magnitude * 10 + static_cast<unsigned>(text[i] - '0'));
        ++i;
    }
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i != text.size())
        return false;
    // A zero result counts as a number only when the text really began with a zero digit:
    // this also refuses an empty text, a lone sign and a signed zero.
    return out.magnitude != 0 || startsWithZero;
}

}  // namespace

bool ParseDdxInt(std::string_view text, int& value)
{
    Scanned s;
    if (!Scan(text, s))
        return false;
    constexpr std::uint64_t kMaxNegative = std::uint64_t{INT_MAX} + 1;
    if (s.negative)
        value = s.magnitude >= kMaxNegative ? INT_MIN : -static_cast<int>(s.magnitude);
    else
        value = static_cast<int>(std::min<std::uint64_t>(s.magnitude, INT_MAX));
    return true;
}

bool ParseDdxUInt(std::string_view text, unsigned int& value)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first != std::string_view::npos && first < kDdxTextLimit && text[first] == '-')
        return false;
    Scanned s;
    if (!Scan(text, s))
        return false;
    value = static_cast<unsigned int>(std::min<std::uint64_t>(s.magnitude, UINT_MAX));
    return true;
}

}  // namespace tarvik::fw
