#pragma once
// A profile saved as UTF-16LE (Windows editors call it "Unicode") as the 8-bit text the
// INI dialect works on, and back. The two are inverse for every even-length text: a
// surrogate without its pair goes through as the three bytes UTF-8 would give its code
// if it were a character, so a line the program never edited comes back as it was.

#include <string>
#include <string_view>

namespace tarvik::platform {

// The byte-order mark that tells a UTF-16LE file; what follows it is the text.
inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

// UTF-8 of the units in bytes (no mark); an odd last byte, half a unit, is dropped.
std::string Utf8FromUtf16Le(std::string_view bytes);
// UTF-16LE of text (no mark): its UTF-8 as it stands, and every byte that is not part
// of it as the Windows-1252 character the program shows for it, so nothing is lost.
std::string Utf16LeFromText(std::string_view text);

}  // namespace tarvik::platform
