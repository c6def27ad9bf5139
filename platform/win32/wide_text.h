#pragma once
// Text crosses into Win32 through its W functions: UTF-8 inside the program, UTF-16 at
// the call.

#include <string>
#include <string_view>

namespace tarvik::platform::win32 {

// Invalid UTF-8 becomes U+FFFD rather than failing: a name the user gave is shown or
// tried as well as it can be, never dropped.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// A path for the W file functions: '/' turned into '\', and an absolute path that
// reaches MAX_PATH given the "\\?\" form, which the file functions take at any length.
std::wstring WidePath(std::string_view utf8Path);

}  // namespace tarvik::platform::win32
