#pragma once
// How a dialog reads a number typed into a control: plain text rules, whatever shows it.
//
// The text is cut to its first 31 bytes (kept as characters: any non-ASCII character
// inside the cut fails anyway). Then: blanks (space, tab), an optional sign ('+' or '-'),
// decimal digits, blanks, and nothing else. The result may be zero only when the text
// after the leading blanks starts with '0' ("0", "007" pass; "", "+0", "-0", "abc" fail).
// Values beyond 32 bits clamp: int to INT_MIN / INT_MAX, unsigned to 4294967295.

#include <string_view>

namespace tarvik::fw {

inline constexpr std::size_t kDdxTextLimit = 31;

// true, with value set, when text is a signed integer by the rules above.
bool ParseDdxInt(std::string_view text, int& value);
// The same for an unsigned integer; a '-' sign fails. value is left alone on failure.
bool ParseDdxUInt(std::string_view text, unsigned int& value);

}  // namespace tarvik::fw
