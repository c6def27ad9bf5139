#include "platform/ansi_text.h"

#include <algorithm>
#include <cstdint>

#include "platform/code_page_1252.h"
#include "platform/ini_text.h"
#include "platform/utf8.h"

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
        AppendUtf8(out, CharOf1252(static_cast<unsigned char>(ch)));
    return out;
}

}  // namespace tarvik::platform
