#pragma once
// A second, deliberately plain reading of the INI dialect, line by line with no index,
// for the fuzz target to hold the engine against.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_text.h"

namespace tarvik::fuzz::ini_model {

struct Name {
    std::string section, key;
};
// The section/key names the text's key lines spell (trimmed), at most a few dozen. Every
// non-blank line in a section that is no header is a key line, "=" or not.
std::vector<Name> NamesIn(std::string_view text);

// A file every reader would agree on: only blank lines before the first section, and
// then blank lines, "[name]" lines (the name may hold "]": a header runs to the line's
// last one) and key lines, with an "=" or without (one starting with "[" holds no "]").
// A name ends at its first NUL (after its blanks are trimmed).
// Blanks are space, tab, CR, vertical tab, form feed and ^Z.
bool WellFormed(std::string_view text);

// The value of section/key in a well-formed text: the first section of that name (ASCII
// case ignored, repeats of it ignored whole), its first key of that name, the value
// trimmed of blanks and one pair of matching quotes; none when that key's line has no "=".
std::optional<std::string> FindIn(std::string_view text, std::string_view section,
                                  std::string_view key);

// What a written value reads back as: trimmed of blanks, then of one pair of quotes.
std::string Stored(std::string_view value);
// ReadText and ReadInt of a found value; integers as the platform reads them, "0x3E8"
// as 1000.
std::string TextRead(std::string_view found);
int IntRead(std::string_view found, int nDefault);

platform::ini::WriteRefusal Refusal(std::string_view section, std::string_view key,
                          std::string_view value);
bool SameKey(std::string_view section1, std::string_view key1, std::string_view section2,
             std::string_view key2);

}  // namespace tarvik::fuzz::ini_model
