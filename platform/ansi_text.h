#pragma once
// Text as the program shows a profile's bytes. A profile written on a Windows machine
// holds its accents as single bytes of the Windows-1252 code page ("Sch\xE4rfe"), one
// written here holds UTF-8; both must read as the same words wherever a text appears.

#include <string>
#include <string_view>

namespace tarvik::platform {

// UTF-8: bytes that are valid UTF-8 as they are, any others read as Windows-1252 (its
// five unassigned bytes as Latin-1, that is as the characters of the same number). A
// text cut at the profile's read limit in the middle of a UTF-8 character counts as
// UTF-8, the cut character dropped.
std::string TextFromAnsi(std::string_view bytes);

}  // namespace tarvik::platform
