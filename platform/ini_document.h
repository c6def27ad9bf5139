#pragma once
// One parsed INI text and its index. Keeps its own copy of the text. Building it is one
// pass that notes the section headers and nothing else; a section's keys are read when a
// look-up first asks for that section, so a large profile costs its read and that pass
// while start-up asks for a handful of keys. A look-up costs the same however large the
// text is: sections are found through a hash table, keys in their own section (a few
// compared in a row, many through a table of that section's). The keys read on demand
// make look-ups on one document a matter of one thread at a time.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarvik::platform::ini {

// A UTF-8 byte-order mark: skipped when it starts a text, and kept by writes.
inline constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The blanks the dialect trims around names and values: space, tab, CR, and the vertical
// tab, form feed and ^Z that hand editors and old tools leave behind (^Z once marked the
// end of a text file).
constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1A';
}
constexpr std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}
// A name as the dialect compares it: trimmed of blanks, then ended by its first NUL, as
// the platform's reading ends it ("Ke\0y=1" is the key "Ke"; "Ke \0y" is "Ke ").
constexpr std::string_view NameIn(std::string_view s)
{
    s = TrimBlanks(s);
    return s.substr(0, s.find('\0'));
}
// Names match without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b);

class Document {
public:
    static constexpr std::size_t kMaxIndexed = 0xFFFFFFFFu;

    Document() = default;
    // text: the file's bytes. One that starts with the UTF-16LE byte-order mark is read
    // as the UTF-8 of its characters; writes into it give UTF-16LE again.
    explicit Document(std::string text);

    // The text reads and writes work on: UTF-8 for a UTF-16LE file.
    const std::string& Text() const { return m_text; }
    // The file's bytes the document was made from.
    std::string_view Bytes() const { return Utf16() ? std::string_view(m_bytes) : std::string_view(m_text); }
    bool Utf16() const { return !m_bytes.empty(); }

    // The value of key in section (both matched as NameIn gives them, without regard to
    // ASCII case): trimmed of blanks and of one matching pair of quotes. None
    // when the key is absent or its line has no "=".
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // Where writes land in Text(); all offsets are byte positions.
    struct KeyPlace {
        // First byte after "=" and the blanks that follow it; for a line without "=",
        // the end of its key, where a write puts "=" and the value.
        std::size_t valueBegin;
        std::size_t lineEnd;     // end of the line's content, before its line end
        std::size_t readBegin;   // the value as read: trimmed and unquoted
        std::size_t readLength;
        // False for a line without "=": it names the key, so it hides a later line of
        // the same key, but holds no value, and every read of it gives the default.
        bool hasValue;
    };
    // End of the section's last non-blank line: where a new key of it goes.
    std::optional<std::size_t> SectionAppendAt(std::string_view section) const;
    std::optional<KeyPlace> FindKey(std::string_view section, std::string_view key) const;
    // The line end new lines are written with: the text's first one, LF for none.
    std::string_view LineEnd() const { return m_lineEnd; }

private:
    // Offsets are 32 bits wide, which halves the records of a large text: a text longer
    // than kMaxIndexed is kept but not indexed, and reads nothing.
    using Offset = std::uint32_t;
    // A header as the parse finds it: nothing else of the text is looked at then.
    struct Section {
        Offset lineBegin;  // where its header line starts
        Offset nameBegin, nameLength;
    };
    // The keys of a section once a look-up asked for it: m_keys[keyBegin, keyEnd), and,
    // for a section of many, a table of its own, m_keySlots[slotBegin, slotBegin +
    // slotCount) (slotCount 0: none).
    struct KeyIndex {
        std::uint32_t keyBegin, keyEnd, slotBegin, slotCount;
    };
    struct Key {
        Offset nameBegin, nameLength;
        std::uint32_t hash;
        Offset valueBegin, lineEnd;  // as in KeyPlace
        bool hasValue;
    };
    // An open-addressed hash table entry: the name's hash and index + 1 into a record
    // vector (0: empty slot), so most probes never touch the record.
    struct Slot {
        std::uint32_t hash, index;
    };
    void Parse();
    // The first section of that name: found by its mark among all of them for the first
    // few names asked for (and remembered), through a table of hashes once more are.
    std::optional<std::uint32_t> SectionIndex(std::string_view section) const;
    std::optional<std::uint32_t> FirstSectionNamed(std::string_view section) const;
    void BuildSectionTable() const;
    // Where the section's header line ends, and where its lines end (the next header).
    std::size_t HeaderEnd(const Section& s) const;
    std::size_t BodyEnd(std::uint32_t index) const;
    // Reads the keys of a section the first time a look-up asks for it.
    const KeyIndex& KeysOf(std::uint32_t index) const;
    std::string_view NameOf(const Section& s) const { return {m_text.data() + s.nameBegin, s.nameLength}; }
    std::string_view NameOf(const Key& k) const { return {m_text.data() + k.nameBegin, k.nameLength}; }
    KeyPlace PlaceOf(const Key& k) const;

    std::string m_text;
    // A UTF-16LE file's own bytes (its mark first, so never empty); empty for any other.
    std::string m_bytes;
    std::string_view m_lineEnd = "\n";
    // Every section in text order; the table holds only the first of repeated sections,
    // and a section's key index only the first of repeated keys.
    std::vector<Section> m_sections;
    // A cheap mark of each name (see NameMark), apart, so that a look-up passes over 4
    // bytes a section; equal names have equal marks.
    std::vector<std::uint32_t> m_sectionMarks;
    mutable std::vector<Slot> m_sectionSlots;
    mutable std::vector<std::pair<std::string, std::optional<std::uint32_t>>> m_sectionsAsked;
    mutable std::unordered_map<std::uint32_t, KeyIndex> m_keyIndexes;
    mutable std::vector<Key> m_keys;
    mutable std::vector<Slot> m_keySlots;
};

}  // namespace tarvik::platform::ini
