#include "platform/ini_document.h"

#include <algorithm>

namespace tarvik::ini {
namespace {

// ASCII only: names here are plain words, and a locale must not change what a read finds.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::uint64_t HashName(std::string_view s, std::uint64_t seed)
{
    std::uint64_t h = 14695981039346656037ull ^ (seed * 0x9E3779B97F4A7C15ull);
    for (const char c : s)
        h = (h ^ static_cast<unsigned char>(Lower(c))) * 1099511628211ull;
    return h;
}

// Finds line ends with two memchr scans that each move only forward, so a text is
// searched once for LF and once for CR however its lines end.
class LineEnds {
public:
    explicit LineEnds(std::string_view t) : m_t(t), m_lf(t.find('\n')), m_cr(t.find('\r')) {}
    // The first CR or LF at or after from; npos for none.
    std::size_t Next(std::size_t from)
    {
        if (m_lf < from)
            m_lf = m_t.find('\n', from);
        if (m_cr < from)
            m_cr = m_t.find('\r', from);
        return std::min(m_lf, m_cr);
    }

private:
    std::string_view m_t;
    std::size_t m_lf, m_cr;
};

std::size_t TableSize(std::size_t entries)
{
    std::size_t size = 8;
    while (size < entries * 2)
        size *= 2;
    return size;
}

// Linear probing: the slot holding an entry that `matches`, or the empty slot where it
// would go.
template <class Matches>
std::size_t Probe(const std::vector<std::uint32_t>& slots, std::uint64_t hash, Matches matches)
{
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
        if (slots[i] == 0 || matches(slots[i] - 1))
            return i;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

Document::Document(std::string text) : m_text(std::move(text))
{
    Parse();
    BuildIndex();
}

void Document::Parse()
{
    const std::string_view t = m_text;
    // Reserving for every line at once spares the record vectors their regrowth, which
    // costs more than this count.
    std::size_t lines = 1;
    for (std::size_t i = t.find('\n'); i != std::string_view::npos; i = t.find('\n', i + 1))
        ++lines;
    for (std::size_t i = t.find('\r'); i != std::string_view::npos; i = t.find('\r', i + 1))
        ++lines;
    m_keys.reserve(lines);
    m_sections.reserve(lines);
    LineEnds lineEnds(t);
    if (const std::size_t e = lineEnds.Next(0); e != std::string_view::npos)
        m_lineEnd = t[e] == '\n' ? "\n" : (t.substr(e, 2) == "\r\n" ? "\r\n" : "\r");

    std::size_t pos = t.starts_with(kBom) ? kBom.size() : 0;
    while (pos < t.size()) {
        // CRLF, LF and CR all end a line; a last line without one still counts.
        const std::size_t eol = lineEnds.Next(pos);
        const std::size_t lineEnd = eol == std::string_view::npos ? t.size() : eol;
        std::string_view line = TrimBlanks(t.substr(pos, lineEnd - pos));
        const std::size_t lineBegin = static_cast<std::size_t>(line.data() - t.data());
        pos = eol == std::string_view::npos ? t.size()
              : t.substr(eol, 2) == "\r\n"  ? eol + 2
                                            : eol + 1;
        if (line.empty())
            continue;  // blank lines never move a section's end

        // Only a "[" with a "]" after it opens a section, and the name runs to the line's
        // last "]", text after it ignored: "[a]b]" names "a]b". A "[" line without any
        // "]" is an ordinary line, so "[abc=1" is the key "[abc".
        if (const std::size_t close = line.rfind(']');
            line.front() == '[' && close != std::string_view::npos) {
            const std::string_view name = TrimBlanks(line.substr(1, close - 1));
            m_sections.push_back(
                {static_cast<std::size_t>(name.data() - t.data()), name.size(), lineEnd, true});
            continue;
        }
        // Lines before the first section header belong to no section and are never found.
        if (m_sections.empty())
            continue;
        m_sections.back().appendAt = lineEnd;
        // No comment syntax: ";Port=3" is a key named ";Port", which no read asks for, so
        // comments need no rule of their own and survive writes untouched.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;  // a line without "=" is no key
        const std::string_view name = TrimBlanks(line.substr(0, eq));
        std::size_t vb = lineBegin + eq + 1;
        while (vb < lineEnd && IsBlank(t[vb]))
            ++vb;
        const std::string_view value = TrimBlanks(t.substr(vb, lineEnd - vb));
        KeyPlace place{vb, lineEnd, vb, value.size()};
        if (value.size() >= 2 && value.front() == value.back() &&
            (value.front() == '"' || value.front() == '\'')) {
            place.readBegin += 1;
            place.readLength -= 2;
        }
        m_keys.push_back({static_cast<std::uint32_t>(m_sections.size() - 1),
                          static_cast<std::size_t>(name.data() - t.data()), name.size(), place});
    }
}

void Document::BuildIndex()
{
    const std::string_view t = m_text;
    m_sectionSlots.assign(TableSize(m_sections.size()), 0);
    for (std::uint32_t i = 0; i < m_sections.size(); ++i) {
        Section& s = m_sections[i];
        const std::string_view name = t.substr(s.nameBegin, s.nameLength);
        const std::size_t slot = Probe(m_sectionSlots, HashName(name, 0), [&](std::uint32_t j) {
            return SameName(t.substr(m_sections[j].nameBegin, m_sections[j].nameLength), name);
        });
        s.first = m_sectionSlots[slot] == 0;
        if (s.first)
            m_sectionSlots[slot] = i + 1;
    }
    m_keySlots.assign(TableSize(m_keys.size()), 0);
    for (std::uint32_t i = 0; i < m_keys.size(); ++i) {
        const Key& k = m_keys[i];
        if (!m_sections[k.section].first)
            continue;  // a repeated section is ignored whole
        const std::string_view name = t.substr(k.nameBegin, k.nameLength);
        const std::size_t slot =
            Probe(m_keySlots, HashName(name, k.section + 1), [&](std::uint32_t j) {
                return m_keys[j].section == k.section &&
                       SameName(t.substr(m_keys[j].nameBegin, m_keys[j].nameLength), name);
            });
        if (m_keySlots[slot] == 0)
            m_keySlots[slot] = i + 1;  // the first of repeated keys wins
    }
}

std::optional<std::uint32_t> Document::SectionIndex(std::string_view section) const
{
    if (m_sectionSlots.empty())
        return std::nullopt;  // a default-constructed document
    const std::string_view t = m_text;
    section = TrimBlanks(section);
    const std::size_t slot = Probe(m_sectionSlots, HashName(section, 0), [&](std::uint32_t j) {
        return SameName(t.substr(m_sections[j].nameBegin, m_sections[j].nameLength), section);
    });
    if (m_sectionSlots[slot] == 0)
        return std::nullopt;
    return m_sectionSlots[slot] - 1;
}

std::optional<std::size_t> Document::SectionAppendAt(std::string_view section) const
{
    const auto index = SectionIndex(section);
    if (!index)
        return std::nullopt;
    return m_sections[*index].appendAt;
}

const Document::KeyPlace* Document::FindKey(std::string_view section, std::string_view key) const
{
    const auto index = SectionIndex(section);
    if (!index)
        return nullptr;
    const std::string_view t = m_text;
    key = TrimBlanks(key);
    const std::size_t slot = Probe(m_keySlots, HashName(key, *index + 1), [&](std::uint32_t j) {
        return m_keys[j].section == *index &&
               SameName(t.substr(m_keys[j].nameBegin, m_keys[j].nameLength), key);
    });
    return m_keySlots[slot] == 0 ? nullptr : &m_keys[m_keySlots[slot] - 1].place;
}

std::optional<std::string_view> Document::Find(std::string_view section,
                                               std::string_view key) const
{
    const KeyPlace* place = FindKey(section, key);
    if (!place)
        return std::nullopt;
    return std::string_view(m_text).substr(place->readBegin, place->readLength);
}

}  // namespace tarvik::ini
