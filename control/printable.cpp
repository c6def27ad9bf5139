#include "control/printable.h"

#include <cstdio>

#include "control/unicode_text.h"
#include "translations/tr_text.h"

namespace tarvik::control {

namespace {

std::string Escaped(const char* format, unsigned code)
{
    char text[8];
    std::snprintf(text, sizeof text, format, code);
    return text;
}

// The C0 and C1 controls and DEL, and the bidirectional embeddings, overrides and
// isolates: those reorder what follows on the line, so a caption could make a terminal
// show another name or number than the one it holds.
bool IsControl(char32_t c)
{
    return c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f) || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string Printable(std::string_view utf8)
{
    // Bytes that are not UTF-8 become U+FFFD on the way, which no terminal acts on.
    std::string out;
    out.reserve(utf8.size());
    std::u32string plain;
    const auto flush = [&] {
        out += EncodeUtf8(plain);
        plain.clear();
    };
    for (const char32_t c : DecodeUtf8(utf8)) {
        const char* escape = c == U'\t' ? "\\t" : c == U'\n' ? "\\n" : c == U'\r' ? "\\r" : nullptr;
        if (!escape && !IsControl(c)) {
            plain += c;
            continue;
        }
        flush();
        if (escape)
            out += escape;
        else
            out += Escaped(c < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c));
    }
    flush();
    return out;
}

std::string Field(std::string_view utf8)
{
    std::string doubled;
    doubled.reserve(utf8.size());
    for (const char c : utf8) {
        doubled += c;
        if (c == '\\')
            doubled += '\\';
    }
    return Printable(doubled);
}

std::string QuotedName(std::string_view utf8)
{
    if (utf8.size() > kMaxNameBytes)
        return i18n::FillArgs(i18n::TrText("Printable", "a name of %1 bytes"), {std::to_string(utf8.size())});
    return '"' + Printable(utf8) + '"';
}

}  // namespace tarvik::control
