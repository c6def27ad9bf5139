#pragma once
// How a line-state record maps onto the system's device control block, apart from any
// device: the comm functions apply these, and tests check the mapping field by field.

#include <windows.h>

#include "platform/line_state.h"

namespace tarvik::platform::win32 {

// Puts the record's speed, framing and every bit field of its flag word into dcb; the
// members the record does not hold (the XON/XOFF characters and limits) keep theirs.
void ToDcb(const LineState& state, DCB& dcb);
// The record as dcb has it.
LineState FromDcb(const DCB& dcb);

}  // namespace tarvik::platform::win32
