#include "platform/ini_text.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/utf16_text.h"

namespace tarvik::platform::ini {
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
    // A "]" inside a section name is safe: a header's name runs to its line's last "]".
    if (Contains(section, lineBreakers))
        return WriteRefusal::SectionUnsafe;
    // A key starting with '[' would turn its own line into a section header as soon as
    // its value holds a "]"; refusing it whatever the value keeps the rule simple.
    if (Contains(key, lineBreakers) || Contains(key, "=") || TrimBlanks(key).starts_with('['))
        return WriteRefusal::KeyUnsafe;
    if (Contains(value, lineBreakers))
        return WriteRefusal::ValueUnsafe;
    return WriteRefusal::None;
}

namespace {

// A value as the batch leaves it. A later write of a key already written in the batch
// takes over that write's place as it would find the key made by it: after the blanks
// that open the earlier value, which a read skips and so a write keeps.
struct Value {
    std::string lead;
    std::string_view text;
    void Overwrite(std::string_view later)
    {
        std::size_t blanks = 0;
        while (blanks < text.size() && IsBlank(text[blanks]))
            ++blanks;
        lead.append(text.substr(0, blanks));
        text = later;
    }
};

// One change to the old text: its bytes [begin, end) give way to a value, or (begin ==
// end) a new key line goes in before them. A key line without "=" gets one before its
// first value.
struct Edit {
    std::size_t begin, end;
    bool newLine;
    std::string_view key;
    Value value;
    bool addEquals = false;
};

struct NewSection {
    std::string_view name;
    std::vector<std::pair<std::string_view, Value>> keys;
};

// Every write resolved against the old text.
void Plan(const Document& doc, std::span<const Write> writes, std::vector<Edit>& edits,
          std::vector<NewSection>& sections)
{
    for (const Write& w : writes) {
        const std::string_view section = TrimBlanks(w.section);
        const std::string_view key = TrimBlanks(w.key);
        if (const auto place = doc.FindKey(section, key)) {
            const auto same = std::ranges::find_if(
                edits, [&](const Edit& e) { return !e.newLine && e.begin == place->valueBegin; });
            if (same != edits.end())
                same->value.Overwrite(w.value);
            else
                edits.push_back({place->valueBegin, place->lineEnd, false, key, {{}, w.value},
                                 !place->hasValue});
        } else if (const auto at = doc.SectionAppendAt(section)) {
            const auto same = std::ranges::find_if(edits, [&](const Edit& e) {
                return e.newLine && e.begin == *at && SameName(e.key, key);
            });
            if (same != edits.end())
                same->value.Overwrite(w.value);
            else
                edits.push_back({*at, *at, true, key, {{}, w.value}});
        } else {
            auto s = std::ranges::find_if(
                sections, [&](const NewSection& n) { return SameName(n.name, section); });
            if (s == sections.end())
                s = sections.insert(s, NewSection{section, {}});
            const auto same = std::ranges::find_if(
                s->keys, [&](const auto& kv) { return SameName(kv.first, key); });
            if (same != s->keys.end())
                same->second.Overwrite(w.value);
            else
                s->keys.emplace_back(key, Value{{}, w.value});
        }
    }
    // In text order; new lines at one place keep the order of their writes, after a
    // value replaced on the line they follow.
    std::ranges::stable_sort(edits, [](const Edit& a, const Edit& b) {
        return a.begin != b.begin ? a.begin < b.begin : !a.newLine && b.newLine;
    });
}

}  // namespace

std::optional<std::string> ApplyWrites(const Document& doc, std::span<const Write> writes)
{
    std::size_t added = 0;
    for (const Write& w : writes) {
        if (CheckWrite(w.section, w.key, w.value) != WriteRefusal::None)
            return std::nullopt;
        added += w.section.size() + w.key.size() + w.value.size() + 8;
    }
    // Into a UTF-16LE file the writes go as the characters they are read back as, so a
    // name that is no UTF-8 finds its section and key there as a read of it would.
    std::vector<std::string> texts;
    std::vector<Write> asText;
    if (doc.Utf16()) {
        texts.reserve(writes.size() * 3);
        for (const Write& w : writes)
            for (const std::string_view part : {w.section, w.key, w.value})
                texts.push_back(Utf8FromUtf16Le(Utf16LeFromText(part)));
        for (std::size_t i = 0; i < writes.size(); ++i)
            asText.push_back({texts[3 * i], texts[3 * i + 1], texts[3 * i + 2]});
        writes = asText;
    }
    std::vector<Edit> edits;
    std::vector<NewSection> sections;
    Plan(doc, writes, edits, sections);

    const std::string_view text = doc.Text();
    const std::string_view eol = doc.LineEnd();
    std::string out;
    out.reserve(text.size() + added);
    std::size_t copied = 0;
    for (const Edit& e : edits) {
        // New lines go in before the old line end, so a file without a final line end
        // keeps having none; a replaced value keeps the key's spelling and spacing.
        out.append(text.substr(copied, e.begin - copied));
        if (e.newLine)
            out.append(eol).append(e.key).append("=");
        else if (e.addEquals)
            out.append("=");
        out.append(e.value.lead).append(e.value.text);
        copied = e.end;
    }
    out.append(text.substr(copied));
    for (const NewSection& s : sections) {
        if (!out.empty() && out != kBom) {
            if (!EndsWithLineEnd(out))
                out.append(eol);
            if (!LastLineBlank(out))
                out.append(eol);
        }
        out.append("[").append(s.name).append("]").append(eol);
        for (const auto& [key, value] : s.keys)
            out.append(key).append("=").append(value.lead).append(value.text).append(eol);
    }
    if (!doc.Utf16())
        return out;
    // Bytes the program never touched stay as they were, down to an odd last byte.
    if (out == text)
        return std::string(doc.Bytes());
    return std::string(kUtf16LeBom) + Utf16LeFromText(out);
}

std::optional<std::string> ApplyWrite(const Document& doc, std::string_view section,
                                      std::string_view key, std::string_view value)
{
    const Write write{section, key, value};
    return ApplyWrites(doc, std::span(&write, 1));
}

std::optional<std::string> ApplyWrite(std::string_view text, std::string_view section,
                                      std::string_view key, std::string_view value)
{
    return ApplyWrite(Document(std::string(text)), section, key, value);
}

int ParseInt(std::string_view text)
{
    // The platform reads an integer from a buffer of 30 characters: the value's first 29.
    text = text.substr(0, kIntChars);
    std::size_t i = 0;
    // Every control character counts as a blank here, not only the ones names trim.
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // After the sign, "0x", "0o" or "0b" (lower case only) chooses the base.
    std::uint32_t base = 10;
    if (i + 1 < text.size() && text[i] == '0') {
        const char prefix = text[i + 1];
        base = prefix == 'x' ? 16 : prefix == 'o' ? 8 : prefix == 'b' ? 2 : 10;
        if (base != 10)
            i += 2;
    }
    // Unsigned arithmetic wraps by definition; the result is the low 32 bits.
    std::uint32_t n = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const std::uint32_t digit = c >= '0' && c <= '9'   ? static_cast<std::uint32_t>(c - '0')
                                    : c >= 'a' && c <= 'z' ? static_cast<std::uint32_t>(c - 'a' + 10)
                                    : c >= 'A' && c <= 'Z' ? static_cast<std::uint32_t>(c - 'A' + 10)
                                                           : base;
        if (digit >= base)
            break;
        n = n * base + digit;
    }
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

}  // namespace tarvik::platform::ini
