#pragma once
// Text from outside the program (a caller's argument, a caption or device path from the
// profile, an answer from the running copy) on its way to a terminal or into a message: no
// control character passes, so nothing can move the cursor, recolour the terminal or break
// a line or a tab-separated field. Printable text stays as it is, so escaping twice
// changes nothing.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik::control {

// The longest preset name or number a caller may give; longer ones are refused unread.
inline constexpr std::size_t kMaxNameBytes = 256;

// "\t", "\n" and "\r" for those, "\xHH" for other characters below 0x20 and DEL,
// "\uHHHH" for the C1 controls (U+0080 to U+009F) and the bidirectional controls
// (U+202A to U+202E, U+2066 to U+2069); everything else as it is.
std::string Printable(std::string_view utf8);
// A field of a tab-separated line: Printable, and a backslash doubled first, so that a
// reader can undo the escapes.
std::string Field(std::string_view utf8);

// A caller's name for a message: quoted and printable, or only its size when it is longer
// than kMaxNameBytes, so a huge argument is never repeated back.
std::string QuotedName(std::string_view utf8);

}  // namespace tarvik::control
