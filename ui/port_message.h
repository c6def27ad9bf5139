#pragma once
// The port-opening messages as the operator sees them: the string-table text, and under it
// which device was tried and why it could not be used, in plain words.

#include <string>

#include "platform/comm_error.h"

// "<device>: <reason>." for the failure; just the device when no system call failed.
std::string PortMessageDetail(const tarvik::PortError& error);

// Shows message nIDPrompt (one of the port-opening strings) with the detail above.
void ShowPortMessage(unsigned nIDPrompt, const tarvik::PortError& error);
