#pragma once
// Writing a character as UTF-8: one home for the encoding every text conversion ends in.

#include <string>

namespace tarvik::platform {

// Appends c (any code up to U+10FFFF, surrogates included: the caller decides what it takes)
// to out as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace tarvik::platform
