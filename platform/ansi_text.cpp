#include "platform/ansi_text.h"

#include <algorithm>
#include <cstdint>

#include "platform/ini_text.h"

namespace tarvik::platform {
namespace {

// The bytes of a character that starts with b: 1 for ASCII, 0 for no lead byte.
std::size_t SequenceLength(unsigned char b)
{
    return b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the valid UTF-8 prefix of s: no overlong forms, no surrogates, nothing
// past U+10FFFF.
std::size_t ValidUtf8Prefix(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = SequenceLength(b);
        if (n == 1) {
            ++i;
            continue;
        }
        // The second byte's range rules out the overlong forms, the surrogates and
        // what lies past U+10FFFF.
        const unsigned char lo = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
        if (n == 0 || i + n > s.size())
            return i;
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF))
                return i;
        }
        i += n;
    }
    return i;
}

// Windows-1252's bytes 0x80 to 0x9F; 0 where the code page leaves one unassigned.
constexpr std::uint16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void AppendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string TextFromAnsi(std::string_view bytes)
{
    const std::size_t valid = ValidUtf8Prefix(bytes);
    if (valid == bytes.size())
        return std::string(bytes);
    // A lead byte with fewer bytes after it than its character takes, where the read cut
    // the text.
    if (const std::string_view tail = bytes.substr(valid);
        bytes.size() == ini::kMaxText && tail.size() < SequenceLength(static_cast<unsigned char>(tail[0])) &&
        std::all_of(tail.begin() + 1, tail.end(), IsContinuation))
        return std::string(bytes.substr(0, valid));
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes)
        AppendUtf8(out, CharOfAnsiByte(static_cast<unsigned char>(ch)));
    return out;
}

char32_t CharOfAnsiByte(unsigned char b)
{
    const std::uint16_t mapped = b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : 0;
    return mapped ? mapped : b;
}

}  // namespace tarvik::platform
