#pragma once
// One parsed INI text and its index. Keeps its own copy of the text; parsing is one pass
// with no allocation per line, and a look-up costs the same however large the text is.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::ini {

// A UTF-8 byte-order mark: skipped when it starts a text, and kept by writes.
inline constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The blanks the dialect trims around names and values: space, tab, CR, and the vertical
// tab, form feed and ^Z that hand editors and old tools leave behind (^Z once marked the
// end of a text file).
inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1A';
}
std::string_view TrimBlanks(std::string_view s);
// Names match without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b);

class Document {
public:
    Document() = default;
    explicit Document(std::string text);

    const std::string& Text() const { return m_text; }

    // The value of key in section (both matched without regard to ASCII case, blanks
    // around them ignored): trimmed of blanks and of one matching pair of quotes.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // Where writes land in Text(); all offsets are byte positions.
    struct KeyPlace {
        std::size_t valueBegin;  // first byte after "=" and the blanks that follow it
        std::size_t lineEnd;     // end of the line's content, before its line end
        std::size_t readBegin;   // the value as read: trimmed and unquoted
        std::size_t readLength;
    };
    // End of the section's last non-blank line: where a new key of it goes.
    std::optional<std::size_t> SectionAppendAt(std::string_view section) const;
    const KeyPlace* FindKey(std::string_view section, std::string_view key) const;
    // The line end new lines are written with: the text's first one, LF for none.
    std::string_view LineEnd() const { return m_lineEnd; }

private:
    struct Section {
        std::size_t nameBegin, nameLength, appendAt;
        bool first;  // false for a repeat of an earlier section, which reads ignore
    };
    struct Key {
        std::uint32_t section;  // index into m_sections
        std::size_t nameBegin, nameLength;
        KeyPlace place;
    };
    void Parse();
    void BuildIndex();
    std::optional<std::uint32_t> SectionIndex(std::string_view section) const;

    std::string m_text;
    std::string_view m_lineEnd = "\n";
    // Every section and key line in text order; the index below holds only the first
    // of repeated sections and the first of repeated keys within it.
    std::vector<Section> m_sections;
    std::vector<Key> m_keys;
    // Open-addressed hash tables of index + 1 into the vectors above (0: empty slot).
    std::vector<std::uint32_t> m_sectionSlots;
    std::vector<std::uint32_t> m_keySlots;
};

}  // namespace tarvik::ini
