/*
 * Converts UTF-16LE bytes to UTF-8 and 8-bit text back to UTF-16LE. Going back, SequenceAt reads
 * one character at a time and reports length 0 where no valid one starts; that single byte is then
 * taken as Windows-1252. Both directions let lone surrogates through, which the round trip depends
 * on.
 */
#include "platform/utf16_text.h"

#include <cstdint>

#include "platform/code_page_1252.h"
#include "platform/utf8.h"

namespace tarvik::platform {
namespace {

void AppendUnit(std::string& out, std::uint32_t unit)
{
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

bool IsHigh(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The code of the UTF-8 sequence at text[i] and its length; length 0 when none starts
// there. Surrogate codes are taken, so that what Utf8FromUtf16Le gave comes back; an
// overlong form or a code past U+10FFFF is not UTF-8.
std::uint32_t SequenceAt(std::string_view text, std::size_t i, std::size_t& length)
{
    const auto b = static_cast<unsigned char>(text[i]);
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
    // from 0xF5 on the code would pass U+10FFFF.
    const std::size_t n = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
                                       : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    length = 0;
    if (n == 0 || i + n > text.size())
        return 0;
    // The mask keeps the lead byte's payload: for E2 82 AC, n is 3, the mask 0x0F, and c runs 0x2,
    // 0x82, 0x20AC.
    std::uint32_t c = n == 1 ? b : b & (0xFFu >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) {
        const auto cont = static_cast<unsigned char>(text[i + k]);
        if ((cont & 0xC0) != 0x80)
            return 0;
        c = c << 6 | (cont & 0x3Fu);
    }
    // Smallest code that needs each length, indexed by n: E0 80 80 decodes to 0, below 0x800, and
    // is refused.
    constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || c > 0x10FFFF)
        return 0;
    length = n;
    return c;
}

}  // namespace

std::string Utf8FromUtf16Le(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) {
        return std::uint32_t{static_cast<unsigned char>(bytes[i])} |
               std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8;
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const std::uint32_t u = unit(i);
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (IsHigh(u) && i + 3 < bytes.size() && IsLow(unit(i + 2))) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            i += 2;
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::string Utf16LeFromText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        std::uint32_t c = SequenceAt(text, i, length);
        if (length == 0) {
            c = CharOf1252(static_cast<unsigned char>(text[i]));
            // Only one byte is used up, so a valid sequence may start at the very next.
            length = 1;
        }
        if (c >= 0x10000) {
            AppendUnit(out, 0xD800 + ((c - 0x10000) >> 10));
            AppendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            AppendUnit(out, c);
        }
        i += length;
    }
    return out;
}

}  // namespace tarvik::platform
