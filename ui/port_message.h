#pragma once
// The port-opening messages as the operator sees them: the string-table text, and under it
// which device was tried, why it could not be used, and what to do about it, in plain words.

#include <string>

#include "platform/comm_error.h"
#include "serial/serial_port.h"

// The string-table message of a failed step of opening the port.
unsigned PortMessageId(tarvik::OpenStep step);

// The secondary text for message nIDPrompt about port (0 is COM1): "<device> (COMn): <reason>."
// on its first line, a hint on what to do on the next. Just the device and port when no
// system call failed.
std::string PortMessageDetail(unsigned nIDPrompt, const tarvik::platform::PortError& error, int port);

// Shows the message of a failed opening of port with the detail above.
void ShowPortMessage(const tarvik::OpenResult& failure, int port);
