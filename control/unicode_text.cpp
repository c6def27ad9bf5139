/*
 * Converts between UTF-8 and code points, and folds case one code point at a time. Both directions
 * put U+FFFD where the input holds no valid code point, so malformed text never stops a
 * conversion. Folding maps one code point to exactly one, so a folded text keeps its length.
 */
#include "control/unicode_text.h"

#include "platform/utf8.h"

namespace tarvik::control {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8)
{
    std::u32string out;
    // Each code point or replacement uses up at least one byte, so this is enough.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += b;
            ++i;
            continue;
        }
        // The length a lead byte announces, and the range its first continuation must be
        // in: that excludes overlong forms, surrogates and values above U+10FFFF.
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        char32_t c = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2, c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, c = b & 0x0F;
            // E0 80 80 would spell U+0000 in three bytes; a second byte from A0 up rules that out.
            low = b == 0xE0 ? 0xA0 : 0x80;
            // ED A0 80 would be the surrogate U+D800, so after ED the second byte ends at 9F.
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, c = b & 0x07;
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        }
        // j stops one past the last byte accepted. For E2 82 AC, c goes 0x2, 0x82, 0x20AC and j -
        // i is 3.
        std::size_t j = i + 1;
        for (int k = 1; k < length && j < utf8.size(); ++k, ++j) {
            const auto cb = static_cast<unsigned char>(utf8[j]);
            if (k == 1 ? (cb < low || cb > high) : !IsContinuation(cb))
                break;
            c = (c << 6) | (cb & 0x3F);
        }
        if (length == 0 || j - i != static_cast<std::size_t>(length)) {
            // E2 82 41 breaks off at 41: one replacement for the first two bytes, then "A" is read
            // as itself.
            out += kReplacement;
            i = length == 0 ? i + 1 : j;  // the well-formed part read so far is the one replaced
            continue;
        }
        out += c;
        i = j;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = kReplacement;
        platform::AppendUtf8(out, c);
    }
    return out;
}

char32_t FoldCase(char32_t c)
{
    // Blocks where capital and small letter lie a fixed distance apart.
    struct Shift {
        char32_t first, last, by;
    };
    // The gap at 0xD7 is the multiplication sign, which has no case.
    static constexpr Shift kShifts[] = {
        {U'A', U'Z', 0x20},       {0xC0, 0xD6, 0x20},      {0xD8, 0xDE, 0x20},
        {0x391, 0x3A1, 0x20},     {0x3A3, 0x3AB, 0x20},    {0x400, 0x40F, 0x50},
        {0x410, 0x42F, 0x20},     {0x531, 0x556, 0x30},    {0xFF21, 0xFF3A, 0x20},
    };
    for (const Shift& s : kShifts)
        if (c >= s.first && c <= s.last)
            return c + s.by;
    // Blocks of pairs, capital first. Latin Extended-A changes parity halfway.
    const auto pair = [c](char32_t first, char32_t last, bool capitalEven) -> char32_t {
        // 0 can mean "not in this block" because no block holds U+0000; a small letter returns
        // itself and so ends the search.
        if (c < first || c > last)
            return 0;
        // With capitalEven, 0x100 becomes 0x101 and 0x101 stays; without it, 0x139 becomes 0x13A.
        return (c % 2 == 0) == capitalEven ? c + 1 : c;
    };
    if (char32_t f = pair(0x100, 0x12F, true))
        return f;
    if (char32_t f = pair(0x132, 0x137, true))
        return f;
    if (char32_t f = pair(0x139, 0x148, false))
        return f;
    if (char32_t f = pair(0x14A, 0x177, true))
        return f;
    if (char32_t f = pair(0x179, 0x17E, false))
        return f;
    if (char32_t f = pair(0x460, 0x481, true))
        return f;
    if (char32_t f = pair(0x48A, 0x4BF, true))
        return f;
    if (char32_t f = pair(0x4C1, 0x4CE, false))
        return f;
    if (char32_t f = pair(0x4D0, 0x52F, true))
        return f;
    if (char32_t f = pair(0x3D8, 0x3EF, true))
        return f;
    // Letters that neither the shifts nor the pairs above reach.
    switch (c) {
    case 0xB5: return 0x3BC;   // micro sign: Greek mu
    case 0x178: return 0xFF;   // Y with diaeresis
    case 0x17F: return U's';   // long s
    case 0x386: return 0x3AC;
    case 0x388: return 0x3AD;
    case 0x389: return 0x3AE;
    case 0x38A: return 0x3AF;
    case 0x38C: return 0x3CC;
    case 0x38E: return 0x3CD;
    case 0x38F: return 0x3CE;
    case 0x3C2: return 0x3C3;  // final sigma
    case 0x4C0: return 0x4CF;
    default: return c;
    }
}

}  // namespace tarvik::control
