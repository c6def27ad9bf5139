#pragma once
// The little of Unicode the command line needs, in plain C++: UTF-8 to code points and
// back, and case folding for comparing preset names.

#include <string>
#include <string_view>

namespace tarvik::control {

// Each code point of utf8; a byte that does not belong to a well-formed sequence becomes
// U+FFFD, one for each maximal ill-formed part, so what follows is read as it is.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

// The simple case folding of c (the one-to-one mapping) for the letters of Latin-1 and
// Latin Extended-A, Greek, Cyrillic, Armenian and the full-width Latin letters; any other
// code point is its own fold. Captions are names a user types: that is what they are in.
char32_t FoldCase(char32_t c);

}  // namespace tarvik::control
