#include "platform/ini_text.h"

#include <cstdint>

namespace tarvik::ini {
namespace {

bool Contains(std::string_view s, std::string_view chars)
{
    return s.find_first_of(chars) != std::string_view::npos;
}

std::string_view CutAtNul(std::string_view s) { return s.substr(0, s.find('\0')); }

bool EndsWithLineEnd(std::string_view s)
{
    return !s.empty() && (s.back() == '\n' || s.back() == '\r');
}

// True when the text's last line (which ends with a line end) holds only blanks, so a
// new section after it is already set apart.
bool LastLineBlank(std::string_view s)
{
    if (s.ends_with("\r\n"))
        s.remove_suffix(2);
    else
        s.remove_suffix(1);
    const std::size_t start = s.find_last_of("\r\n");
    const std::string_view line = start == std::string_view::npos ? s : s.substr(start + 1);
    return TrimBlanks(line).empty();
}

}  // namespace

WriteRefusal CheckWrite(std::string_view section, std::string_view key, std::string_view value)
{
    using namespace std::string_view_literals;
    const std::string_view lineBreakers = "\r\n\0"sv;
    if (Contains(section, lineBreakers) || Contains(section, "]"))
        return WriteRefusal::SectionUnsafe;
    // A key starting with '[' would turn its own line into a section header.
    if (Contains(key, lineBreakers) || Contains(key, "=") || TrimBlanks(key).starts_with('['))
        return WriteRefusal::KeyUnsafe;
    if (Contains(value, lineBreakers))
        return WriteRefusal::ValueUnsafe;
    return WriteRefusal::None;
}

std::optional<std::string> ApplyWrite(const Document& doc, std::string_view section,
                                      std::string_view key, std::string_view value)
{
    if (CheckWrite(section, key, value) != WriteRefusal::None)
        return std::nullopt;
    const std::string_view text = doc.Text();
    const std::string_view eol = doc.LineEnd();
    section = TrimBlanks(section);
    key = TrimBlanks(key);

    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    if (const Document::KeyPlace* place = doc.FindKey(section, key)) {
        // Replace only the value: the key keeps its spelling and its spacing.
        out.append(text.substr(0, place->valueBegin)).append(value);
        out.append(text.substr(place->lineEnd));
        return out;
    }
    if (const auto at = doc.SectionAppendAt(section)) {
        // Inserted before the old line end, so a file without a final line end keeps
        // having none.
        out.append(text.substr(0, *at)).append(eol);
        out.append(key).append("=").append(value);
        out.append(text.substr(*at));
        return out;
    }
    out.append(text);
    if (!text.empty() && text != kBom) {
        if (!EndsWithLineEnd(out))
            out.append(eol);
        if (!LastLineBlank(out))
            out.append(eol);
    }
    out.append("[").append(section).append("]").append(eol);
    out.append(key).append("=").append(value).append(eol);
    return out;
}

std::optional<std::string> ApplyWrite(std::string_view text, std::string_view section,
                                      std::string_view key, std::string_view value)
{
    return ApplyWrite(Document(std::string(text)), section, key, value);
}

int ParseInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Unsigned arithmetic wraps by definition; the result is the low 32 bits.
    std::uint32_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = n * 10u + static_cast<std::uint32_t>(text[i] - '0');
    if (negative)
        n = 0u - n;
    return static_cast<int>(n);
}

int ReadInt(const Document& doc, std::string_view section, std::string_view key, int nDefault)
{
    const auto value = doc.Find(section, key);
    if (!value || CutAtNul(*value).empty())
        return nDefault;
    return ParseInt(CutAtNul(*value));
}

std::string ReadText(const Document& doc, std::string_view section, std::string_view key,
                     std::string_view def)
{
    if (const auto value = doc.Find(section, key))
        return std::string(CutAtNul(*value).substr(0, kMaxText));
    std::string_view d = CutAtNul(def).substr(0, kMaxText);
    while (!d.empty() && IsBlank(d.back()))
        d.remove_suffix(1);
    return std::string(d);
}

}  // namespace tarvik::ini
