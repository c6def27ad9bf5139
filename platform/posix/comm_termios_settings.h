#pragma once
// How a line-state record maps onto termios, apart from any device: the termios comm
// functions apply these, and tests check the mapping bit by bit.

#include <termios.h>

#include "platform/line_state.h"

namespace tarvik::platform {

// Puts the record's speed, framing and flow control into tio, in raw mode (no output
// processing, no echo, no signals, CLOCAL). False, tio untouched, for what termios
// cannot express: an unknown baud rate, a framing code out of range, 1.5 stop bits.
bool ToTermios(const LineState& state, termios& tio);

// The record's speed, framing and flow-control fields as tio has them; DTR and RTS are
// not in termios and stay as they are.
void FromTermios(const termios& tio, LineState& state);

// Whether the device kept what was asked. A pseudo-terminal always reports eight data
// bits and no parity (it has no line to frame), so those are not held against it.
bool TermiosTook(const termios& asked, const termios& got, bool pseudoTerminal);

}  // namespace tarvik::platform
