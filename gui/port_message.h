#pragma once
// The port-opening messages as the operator sees them: the string-table text, and under it
// which device was tried, why it could not be used, and what to do about it, in plain words.

#include <string>

#include "serial/serial_port.h"

// The string-table message of a failed step of opening the port.
unsigned PortMessageId(tarvik::PortStep step);

// The secondary text for the message of a failed opening of port (0 is COM1):
// "<device> (COMn): <reason>." on its first line, a hint on what to do on the next. Just
// the device and port when no system call failed.
std::string PortMessageDetail(const tarvik::OpenResult& failure, int port);

// Shows the message of a failed opening of port with the detail above.
void ShowPortMessage(const tarvik::OpenResult& failure, int port);
