#pragma once
// The program's string table: message texts addressed by number.

#include <string_view>

namespace tarvik::res {

// The text of string nId (UTF-8), or an empty view when the table has no such entry.
std::string_view LoadResourceString(unsigned nId);

}  // namespace tarvik::res
