#pragma once
// The inverse of the mode-string parser, for round-trip checks of it: the program itself
// never writes a mode string from a line-state record.

#include <string>
#include <string_view>

#include "platform/line_state.h"

namespace tarvik::test {

// The mode string that BuildLineState reads back to the same fields; device is put in
// front with its colon when given. Empty when the record holds a value the form cannot
// express (a parity, data-bit or stop-bit code outside its range, a zero baud rate).
std::string FormatModeString(const platform::LineState& state, std::string_view device = {});

}  // namespace tarvik::test
