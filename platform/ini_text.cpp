#include "platform/ini_text.h"

#include <cstdint>

namespace tarvik::ini {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// ASCII only: names in this file are plain words, and a locale must not change which
// key a read finds.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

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
    return Trim(line).empty();
}

}  // namespace

Document::Document(std::string text) : m_text(std::move(text)) { Parse(); }

void Document::Parse()
{
    const std::string_view t = m_text;
    if (const std::size_t e = t.find_first_of("\r\n"); e != std::string_view::npos)
        m_lineEnd = t[e] == '\n' ? "\n" : (t.substr(e, 2) == "\r\n" ? "\r\n" : "\r");

    std::size_t pos = t.starts_with(kBom) ? kBom.size() : 0;
    // Lines before the first section header belong to no section and are never found.
    SectionPlace* current = nullptr;
    while (pos < t.size()) {
        // CRLF, LF and CR all end a line; a last line without one still counts.
        const std::size_t eol = t.find_first_of("\r\n", pos);
        const std::size_t lineEnd = eol == std::string_view::npos ? t.size() : eol;
        const std::size_t next = eol == std::string_view::npos ? t.size()
                                 : t.substr(eol, 2) == "\r\n" ? eol + 2
                                                              : eol + 1;
        std::size_t b = pos;
        while (b < lineEnd && IsBlank(t[b]))
            ++b;
        pos = next;
        if (b == lineEnd)
            continue;  // blank lines never move a section's end

        // Searches stay inside the line so that parsing is linear in the text's size.
        const std::string_view line = t.substr(b, lineEnd - b);
        if (line.front() == '[') {
            // The name runs to the first ']' (or the line's end); text after it is ignored.
            const std::string name = Lower(Trim(line.substr(1, line.find(']') - 1)));
            const auto [it, isNew] = m_sections.try_emplace(name);
            // A repeated section is ignored as a whole: the first one wins.
            current = isNew ? &it->second : nullptr;
            if (current)
                current->appendAt = lineEnd;
            continue;
        }
        if (!current)
            continue;
        current->appendAt = lineEnd;
        // No comment syntax: ";Port=3" is a key named ";Port", which no read asks for,
        // so comments need no rule of their own and survive writes untouched.
        const std::size_t eqInLine = line.find('=');
        if (eqInLine == std::string_view::npos)
            continue;  // a line without "=" is no key
        const std::size_t eq = b + eqInLine;
        const std::string key = Lower(Trim(line.substr(0, eqInLine)));
        std::size_t vb = eq + 1;
        while (vb < lineEnd && IsBlank(t[vb]))
            ++vb;
        const std::string_view value = Trim(t.substr(vb, lineEnd - vb));
        KeyPlace place{vb, lineEnd, vb, value.size()};
        if (value.size() >= 2 && value.front() == value.back() &&
            (value.front() == '"' || value.front() == '\'')) {
            place.readBegin += 1;
            place.readLength -= 2;
        }
        current->keys.try_emplace(key, place);  // the first of repeated keys wins
    }
}

const Document::SectionPlace* Document::FindSection(std::string_view section) const
{
    const auto it = m_sections.find(Lower(Trim(section)));
    return it == m_sections.end() ? nullptr : &it->second;
}

std::optional<std::string_view> Document::Find(std::string_view section,
                                               std::string_view key) const
{
    const SectionPlace* s = FindSection(section);
    if (!s)
        return std::nullopt;
    const auto it = s->keys.find(Lower(Trim(key)));
    if (it == s->keys.end())
        return std::nullopt;
    return std::string_view(m_text).substr(it->second.readBegin, it->second.readLength);
}

WriteRefusal CheckWrite(std::string_view section, std::string_view key, std::string_view value)
{
    using namespace std::string_view_literals;
    const std::string_view lineBreakers = "\r\n\0"sv;
    if (Contains(section, lineBreakers) || Contains(section, "]"))
        return WriteRefusal::SectionUnsafe;
    // A key starting with '[' would turn its own line into a section header.
    if (Contains(key, lineBreakers) || Contains(key, "=") || Trim(key).starts_with('['))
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
    section = Trim(section);
    key = Trim(key);

    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    if (const Document::SectionPlace* s = doc.FindSection(section)) {
        if (const auto it = s->keys.find(Lower(key)); it != s->keys.end()) {
            // Replace only the value: the key keeps its spelling and its spacing.
            out.append(text.substr(0, it->second.valueBegin)).append(value);
            out.append(text.substr(it->second.lineEnd));
        } else {
            // Inserted before the old line end, so a file without a final line end
            // keeps having none.
            out.append(text.substr(0, s->appendAt)).append(eol);
            out.append(key).append("=").append(value);
            out.append(text.substr(s->appendAt));
        }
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
