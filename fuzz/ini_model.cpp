/*
 * Reads INI text afresh on each call, by cutting it into trimmed lines and walking them in order.
 * NamesIn, WellFormed and FindIn all start from Lines and tell headers from key lines through
 * IsHeader, so they share one view of the file's structure, while SameName settles when two names
 * are equal. FindIn returns a value already passed through Stored, and TextRead and IntRead turn
 * such a value into what a reader gets. Refusal judges the strings of a proposed write without
 * looking at a file.
 */
#include "fuzz/ini_model.h"

#include <cstdint>

namespace tarvik::fuzz::ini_model {
namespace {

// Bounds the work per input, since the fuzz target looks up each name several times.
constexpr std::size_t kMaxNames = 48;

// Space, tab, CR, vertical tab, form feed and ^Z.
constexpr std::string_view kBlanks = " \t\r\v\f\x1A";

std::string_view Trim(std::string_view s)
{
    const std::size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos)
        return {};
    // Some character is not blank here, so the second search succeeds too: "  ab " has b = 2 and
    // its last at 3, giving length 2.
    return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

// Only A to Z fold, so the bytes of a non-ASCII character must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// A NUL ends a name, after the trimming.
std::string_view NameOf(std::string_view s)
{
    s = Trim(s);
    const std::size_t nul = s.find('\0');
    return nul == std::string_view::npos ? s : s.substr(0, nul);
}

bool SameName(std::string_view a, std::string_view b)
{
    a = NameOf(a);
    b = NameOf(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// The text's lines, trimmed; CRLF, LF and CR each end one.
std::vector<std::string_view> Lines(std::string_view text)
{
    // Left in place, the mark would keep a first line "[a]" from starting with "[" and so from
    // being a header.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(Trim(text.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(text.substr(end, 2) == "\r\n" ? end + 2 : end + 1);
    }
    return lines;
}

// A trimmed line opens a section when it starts with "[" and has a "]" anywhere after.
bool IsHeader(std::string_view line)
{
    return line.starts_with('[') && line.find(']') != std::string_view::npos;
}

// What lies between the "[" and the line's last "]".
std::string_view SectionName(std::string_view line)
{
    // Needs a line IsHeader accepted. In "[a]b]" the last "]" is at 4, so three characters are
    // taken: "a]b".
    return Trim(line.substr(1, line.rfind(']') - 1));
}

}  // namespace

std::vector<Name> NamesIn(std::string_view text)
{
    std::vector<Name> names;
    // Empty until the first header, which differs from a section whose name is empty, as "[]"
    // gives.
    std::optional<std::string_view> section;
    for (const std::string_view line : Lines(text)) {
        if (names.size() == kMaxNames)
            break;
        if (IsHeader(line))
            section = SectionName(line);
        else if (section && !line.empty())
            names.push_back({std::string(*section), std::string(Trim(line.substr(0, line.find('='))))});
    }
    return names;
}

bool WellFormed(std::string_view text)
{
    bool inSection = false;
    for (const std::string_view line : Lines(text)) {
        if (line.empty())
            continue;
        if (IsHeader(line)) {
            // Text after the last "]", as in "[a] x", still opens a section elsewhere but makes
            // the file ill-formed.
            if (!line.ends_with(']'))
                return false;
            inSection = true;
        } else if (!inSection) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> FindIn(std::string_view text, std::string_view section,
                                  std::string_view key)
{
    std::vector<std::string_view> seen;
    bool inWanted = false;
    for (const std::string_view line : Lines(text)) {
        if (IsHeader(line)) {
            const std::string_view name = SectionName(line);
            bool repeat = false;
            for (const std::string_view s : seen)
                repeat = repeat || SameName(s, name);
            // Even a header repeating the wanted name ends the search: after "[a]", "x=1", "[A]",
            // "y=2", section a has no y.
            if (inWanted)
                return std::nullopt;  // the wanted section ended without the key
            inWanted = !repeat && SameName(name, section);
            seen.push_back(name);
            continue;
        }
        // A line without "=" is the key with no value: it reads as absent and hides the rest.
        const std::size_t eq = line.find('=');
        if (inWanted && !line.empty() && SameName(line.substr(0, eq), key))
            return eq == std::string_view::npos ? std::nullopt : std::optional(Stored(line.substr(eq + 1)));
    }
    return std::nullopt;
}

std::string Stored(std::string_view value)
{
    value = Trim(value);
    // The size test keeps a lone quote from serving as both ends. Blanks inside the quotes
    // survive, as the trimming came first.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::string TextRead(std::string_view found)
{
    return std::string(found.substr(0, found.find('\0')).substr(0, platform::ini::kMaxText));
}

int IntRead(std::string_view found, int nDefault)
{
    found = found.substr(0, found.find('\0'));
    // Only an empty value gives the default; one without digits, such as "abc", reads as 0.
    if (found.empty())
        return nDefault;
    // The cut comes before blanks are skipped, so leading blanks use up part of the 29.
    found = found.substr(0, 29);  // the platform's buffer holds 29 characters
    std::size_t i = 0;
    while (i < found.size() && static_cast<unsigned char>(found[i]) <= 0x20)
        ++i;
    const bool negative = i < found.size() && found[i] == '-';
    if (i < found.size() && (found[i] == '-' || found[i] == '+'))
        ++i;
    std::uint64_t base = 10;
    // The prefix must be lower case, though digits may be either: "0xFF" is 255, "0X10" stops at
    // the X and gives 0.
    if (found.substr(i, 2) == "0x")
        base = 16;
    else if (found.substr(i, 2) == "0o")
        base = 8;
    else if (found.substr(i, 2) == "0b")
        base = 2;
    if (base != 10)
        i += 2;
    constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uint64_t n = 0;  // kept to 32 bits as it grows: the reading wraps
    for (; i < found.size(); ++i) {
        const std::size_t d = kDigits.find(Lower(found[i]));
        if (d == std::string_view::npos || d >= base)
            break;
        // "4294967297" ends as 1.
        n = (n * base + d) & 0xFFFFFFFFu;
    }
    // Two's complement in 32 bits: 1 becomes 0xFFFFFFFF, which the cast turns into -1, and 0 stays
    // 0.
    if (negative)
        n = (0x100000000u - n) & 0xFFFFFFFFu;
    return static_cast<int>(static_cast<std::uint32_t>(n));
}

platform::ini::WriteRefusal Refusal(std::string_view section, std::string_view key,
                          std::string_view value)
{
    const auto breaksLine = [](std::string_view s) {
        for (const char c : s)
            if (c == '\r' || c == '\n' || c == '\0')
                return true;
        return false;
    };
    // The order of the tests decides which reason is given when several strings are bad.
    if (breaksLine(section))
        return platform::ini::WriteRefusal::SectionUnsafe;
    // Key "[k" with value "v]" would make the line "[k=v]", which is a header.
    if (breaksLine(key) || key.find('=') != std::string_view::npos || Trim(key).starts_with('['))
        return platform::ini::WriteRefusal::KeyUnsafe;
    if (breaksLine(value))
        return platform::ini::WriteRefusal::ValueUnsafe;
    return platform::ini::WriteRefusal::None;
}

bool SameKey(std::string_view section1, std::string_view key1, std::string_view section2,
             std::string_view key2)
{
    return SameName(section1, section2) && SameName(key1, key2);
}

}  // namespace tarvik::fuzz::ini_model
