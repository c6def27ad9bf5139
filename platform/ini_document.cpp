#include "platform/ini_document.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/utf16_text.h"

namespace tarvik::platform::ini {
namespace {

// ASCII only: names here are plain words, and a locale must not change what a read finds.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Eight bytes at a time, each with bit 5 set: names the same but for ASCII case hash
// alike (setting the bit lowers a capital), and the few other pairs it merges ("[" and
// "{", say) only cost a comparison.
std::uint32_t HashName(std::string_view s)
{
    constexpr std::uint64_t kCaseBits = 0x2020202020202020ull;
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    const auto mix = [&](std::uint64_t word) {
        h = (h ^ (word | kCaseBits)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    };
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        mix(word);
    }
    if (i < s.size()) {
        std::uint64_t word = 0;
        for (std::size_t j = i; j < s.size(); ++j)
            word |= std::uint64_t{static_cast<unsigned char>(s[j])} << (8 * (j - i));
        mix(word);
    }
    return static_cast<std::uint32_t>(h);
}

// What a section's name is told by in a scan: its length and its first and last bytes,
// with the case bit of each set, so that names equal but for ASCII case share it. The
// parse makes one for every header at the cost of three loads; a real hash is made
// only for the table, when a text is asked for many names.
std::uint32_t NameMark(std::string_view s)
{
    if (s.empty())
        return 0;
    const auto folded = [](char c) { return std::uint32_t{static_cast<unsigned char>(c)} | 0x20u; };
    return (static_cast<std::uint32_t>(s.size()) & 0xFFFFu) | folded(s.front()) << 16 | folded(s.back()) << 24;
}

// Word-at-a-time search: the first of a few bytes in text[from, end), or end. Most of a
// line is neither a line end nor its "=", so most of it is passed eight bytes at a time.
template <char... Wanted>
std::size_t FindFirst(const char* text, std::size_t from, std::size_t end)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    // The high bit of each byte equal to c. Only the lowest set bit is sure to be a
    // match (a borrow may set bits above it), and only the lowest is used.
    const auto equal = [](std::uint64_t word, char c) {
        const std::uint64_t v = word ^ (kOnes * static_cast<unsigned char>(c));
        return (v - kOnes) & ~v & kHighs;
    };
    for (; from + 8 <= end; from += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + from, 8);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);  // the text's first byte lowest, as below
        if (const std::uint64_t found = (equal(word, Wanted) | ...))
            return from + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
    while (from < end && ((text[from] != Wanted) && ...))
        ++from;
    return from;
}

// Sections with at most this many keys are searched key by key: comparing a few hashes
// in a row costs less than a table.
constexpr std::uint32_t kScannedKeys = 16;

// A table at most three quarters full: probes stay short, and on a large text a smaller
// table is fewer pages to touch.
std::size_t TableSize(std::size_t entries)
{
    std::size_t size = 8;
    while (size < entries + entries / 3)
        size *= 2;
    return size;
}

// Linear probing in slots[begin, begin + count) (count a power of two): the slot holding
// an entry that `matches`, or the empty slot where it would go.
template <class Slots, class Matches>
std::size_t Probe(const Slots& slots, std::size_t begin, std::size_t count,
                  std::uint32_t hash, Matches matches)
{
    const std::size_t mask = count - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const auto& slot = slots[begin + i];
        if (slot.index == 0 || (slot.hash == hash && matches(slot.index - 1)))
            return begin + i;
    }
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

Document::Document(std::string text)
{
    if (text.starts_with(kUtf16LeBom)) {
        m_text = Utf8FromUtf16Le(std::string_view(text).substr(kUtf16LeBom.size()));
        m_bytes = std::move(text);
        // Made by a Windows editor: new lines end as its lines do, also in a file of none.
        m_lineEnd = "\r\n";
    } else {
        m_text = std::move(text);
    }
    Parse();
}

void Document::Parse()
{
    if (m_text.size() > kMaxIndexed)
        return;
    const std::string_view t = m_text;
    const char* const text = t.data();
    const std::size_t size = t.size();
    const std::size_t start = t.starts_with(kBom) ? kBom.size() : 0;
    // CRLF, LF and CR all end a line; the first one met is how new lines are written.
    if (const std::size_t eol = FindFirst<'\n', '\r'>(text, start, size); eol < size)
        m_lineEnd = text[eol] == '\n' ? "\n" : eol + 1 < size && text[eol + 1] == '\n' ? "\r\n" : "\r";

    // One header every 32 bytes is more than profiles hold, so the records do not move
    // while they grow; room that is never used is never touched.
    m_sections.reserve(size / 32 + 8);
    m_sectionMarks.reserve(size / 32 + 8);
    // Only headers matter here, and every header holds a "[": the text is searched for
    // that byte alone, and each one found is a header when it starts its line (blanks
    // before it aside) and a "]" follows it on that line. The name runs to the line's
    // last "]", text after it ignored: "[a]b]" names "a]b". A "[" line without any "]"
    // is an ordinary line, so "[abc=1" is the key "[abc".
    for (std::size_t at = start; at < size;) {
        const void* found = std::memchr(text + at, '[', size - at);
        if (!found)
            break;
        const std::size_t open = static_cast<std::size_t>(static_cast<const char*>(found) - text);
        std::size_t lineBegin = open;
        while (lineBegin > start && IsBlank(text[lineBegin - 1]) && text[lineBegin - 1] != '\r')
            --lineBegin;
        const std::size_t eol = FindFirst<'\n', '\r'>(text, open, size);
        at = eol;
        if (lineBegin > start && text[lineBegin - 1] != '\n' && text[lineBegin - 1] != '\r')
            continue;  // inside a line
        std::size_t last = eol;
        while (IsBlank(text[last - 1]))
            --last;
        const std::size_t close = t.substr(open, last - open).rfind(']');
        if (close == std::string_view::npos)
            continue;
        const std::string_view name = NameIn(t.substr(open + 1, close - 1));
        m_sections.push_back({static_cast<Offset>(lineBegin), static_cast<Offset>(name.data() - text),
                              static_cast<Offset>(name.size())});
        m_sectionMarks.push_back(NameMark(name));
    }
}

// The first few names asked for are found by comparing hashes in a row, and remembered:
// start-up asks for a handful, and a table of every section of a large text costs more
// than that. The table comes once more names are asked for.
constexpr std::size_t kScannedLookups = 32;

void Document::BuildSectionTable() const
{
    m_sectionSlots.assign(TableSize(m_sections.size()), Slot{0, 0});
    for (std::uint32_t i = 0; i < m_sections.size(); ++i) {
        const Section& s = m_sections[i];
        const std::uint32_t hash = HashName(NameOf(s));
        const std::size_t slot =
            Probe(m_sectionSlots, 0, m_sectionSlots.size(), hash,
                  [&](std::uint32_t j) { return SameName(NameOf(m_sections[j]), NameOf(s)); });
        if (m_sectionSlots[slot].index == 0)
            m_sectionSlots[slot] = {hash, i + 1};  // the first of repeated sections wins
    }
}

// The marks are compared a block at a time without a branch, which the compiler turns
// into a few wide comparisons; only a block with a match is looked at one by one.
std::optional<std::uint32_t> Document::FirstSectionNamed(std::string_view section) const
{
    constexpr std::size_t kBlock = 64;
    const std::uint32_t mark = NameMark(section);
    const std::uint32_t* const marks = m_sectionMarks.data();
    const std::size_t count = m_sectionMarks.size();
    for (std::size_t begin = 0; begin < count; begin += kBlock) {
        const std::size_t end = std::min(count, begin + kBlock);
        if (end - begin == kBlock) {
            std::uint32_t matches = 0;
            for (std::size_t i = begin; i < begin + kBlock; ++i)
                matches += marks[i] == mark;
            if (matches == 0)
                continue;
        }
        for (std::size_t i = begin; i < end; ++i)
            if (marks[i] == mark && SameName(NameOf(m_sections[i]), section))
                return static_cast<std::uint32_t>(i);
    }
    return std::nullopt;
}

std::optional<std::uint32_t> Document::SectionIndex(std::string_view section) const
{
    section = NameIn(section);
    if (m_sectionSlots.empty()) {
        // Reads come in runs of one section's keys, so a name is mostly asked for again.
        for (const auto& [name, index] : m_sectionsAsked)
            if (SameName(name, section))
                return index;
        const std::optional<std::uint32_t> found = FirstSectionNamed(section);
        if (m_sectionsAsked.size() < kScannedLookups) {
            m_sectionsAsked.emplace_back(std::string(section), found);
            return found;
        }
        m_sectionsAsked.clear();
        BuildSectionTable();
    }
    const std::uint32_t hash = HashName(section);
    const std::size_t slot =
        Probe(m_sectionSlots, 0, m_sectionSlots.size(), hash,
              [&](std::uint32_t j) { return SameName(NameOf(m_sections[j]), section); });
    if (m_sectionSlots[slot].index == 0)
        return std::nullopt;
    return m_sectionSlots[slot].index - 1;
}

std::size_t Document::HeaderEnd(const Section& s) const
{
    return FindFirst<'\n', '\r'>(m_text.data(), s.nameBegin + s.nameLength, m_text.size());
}

std::size_t Document::BodyEnd(std::uint32_t index) const
{
    return index + 1 < m_sections.size() ? m_sections[index + 1].lineBegin : m_text.size();
}

const Document::KeyIndex& Document::KeysOf(std::uint32_t index) const
{
    if (const auto known = m_keyIndexes.find(index); known != m_keyIndexes.end())
        return known->second;
    const char* const text = m_text.data();
    const std::string_view t = m_text;
    KeyIndex keys{static_cast<std::uint32_t>(m_keys.size()), 0, 0, 0};
    const std::size_t end = BodyEnd(index);
    std::size_t pos = HeaderEnd(m_sections[index]);
    while (pos < end) {
        // One scan of the line finds where its content starts, its first "=" and its end.
        std::size_t first = pos;
        while (first < end && (IsBlank(text[first]) || text[first] == '\n'))
            ++first;  // line ends and blank lines included
        std::size_t eq = FindFirst<'\n', '\r', '='>(text, first, end);
        std::size_t eol = eq;
        if (eq < end && text[eq] == '=')
            eol = FindFirst<'\n', '\r'>(text, eq + 1, end);
        else
            eq = std::string_view::npos;
        pos = eol + 1;
        // No comment syntax: ";Port=3" is a key named ";Port", which no read asks for, so
        // comments need no rule of their own and survive writes untouched.
        const std::string_view spelt =
            TrimBlanks(t.substr(first, (eq == std::string_view::npos ? eol : eq) - first));
        if (spelt.empty() && eq == std::string_view::npos)
            continue;
        const std::string_view name = NameIn(spelt);
        // A line without "=" names a key all the same, one that holds no value; a write
        // of that key puts its "=" after the name as spelt, NUL and all.
        std::size_t vb = static_cast<std::size_t>(spelt.data() - text) + spelt.size();
        if (eq != std::string_view::npos)
            for (vb = eq + 1; vb < eol && IsBlank(text[vb]);)
                ++vb;
        m_keys.push_back({static_cast<Offset>(name.data() - text), static_cast<Offset>(name.size()),
                          HashName(name), static_cast<Offset>(vb), static_cast<Offset>(eol),
                          eq != std::string_view::npos});
    }
    keys.keyEnd = static_cast<std::uint32_t>(m_keys.size());
    if (keys.keyEnd - keys.keyBegin > kScannedKeys) {
        keys.slotBegin = static_cast<std::uint32_t>(m_keySlots.size());
        keys.slotCount = static_cast<std::uint32_t>(TableSize(keys.keyEnd - keys.keyBegin));
        m_keySlots.resize(m_keySlots.size() + keys.slotCount, Slot{0, 0});
        for (std::uint32_t i = keys.keyBegin; i < keys.keyEnd; ++i) {
            const Key& k = m_keys[i];
            const std::size_t slot =
                Probe(m_keySlots, keys.slotBegin, keys.slotCount, k.hash,
                      [&](std::uint32_t j) { return SameName(NameOf(m_keys[j]), NameOf(k)); });
            if (m_keySlots[slot].index == 0)
                m_keySlots[slot] = {k.hash, i + 1};  // the first of repeated keys wins
        }
    }
    return m_keyIndexes.emplace(index, keys).first->second;
}

std::optional<std::size_t> Document::SectionAppendAt(std::string_view section) const
{
    const auto index = SectionIndex(section);
    if (!index)
        return std::nullopt;
    // The end of the section's last non-blank line, its header's when it has no other:
    // blank lines never move a section's end.
    const std::size_t header = HeaderEnd(m_sections[*index]);
    std::size_t last = BodyEnd(*index);
    while (last > header && (IsBlank(m_text[last - 1]) || m_text[last - 1] == '\n'))
        --last;
    return last <= header ? header : FindFirst<'\n', '\r'>(m_text.data(), last, m_text.size());
}

Document::KeyPlace Document::PlaceOf(const Key& k) const
{
    if (!k.hasValue)
        return {k.valueBegin, k.lineEnd, k.valueBegin, 0, false};
    // The value as read: without the blanks that end it and one pair of quotes around it.
    const std::string_view value =
        TrimBlanks(std::string_view(m_text).substr(k.valueBegin, k.lineEnd - k.valueBegin));
    KeyPlace place{k.valueBegin, k.lineEnd, k.valueBegin, value.size(), true};
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\'')) {
        place.readBegin += 1;
        place.readLength -= 2;
    }
    return place;
}

std::optional<Document::KeyPlace> Document::FindKey(std::string_view section,
                                                    std::string_view key) const
{
    const auto index = SectionIndex(section);
    if (!index)
        return std::nullopt;
    const KeyIndex& keys = KeysOf(*index);
    key = NameIn(key);
    const std::uint32_t hash = HashName(key);
    if (keys.slotCount == 0) {
        for (std::uint32_t i = keys.keyBegin; i < keys.keyEnd; ++i)
            if (m_keys[i].hash == hash && SameName(NameOf(m_keys[i]), key))
                return PlaceOf(m_keys[i]);
        return std::nullopt;
    }
    const std::size_t slot =
        Probe(m_keySlots, keys.slotBegin, keys.slotCount, hash,
              [&](std::uint32_t j) { return SameName(NameOf(m_keys[j]), key); });
    if (m_keySlots[slot].index == 0)
        return std::nullopt;
    return PlaceOf(m_keys[m_keySlots[slot].index - 1]);
}

std::optional<std::string_view> Document::Find(std::string_view section,
                                               std::string_view key) const
{
    const auto place = FindKey(section, key);
    if (!place || !place->hasValue)
        return std::nullopt;
    return std::string_view(m_text).substr(place->readBegin, place->readLength);
}

}  // namespace tarvik::platform::ini
