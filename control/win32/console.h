#pragma once
// Output of a start on Windows, to the console (or the file or pipe) it was started with:
// a program with a window has no console of its own.

#include <string>

namespace tarvik::control {

// text as it is, to the standard output.
void ConsoleOut(const std::string& text);
// "tarvik: " and reason made printable, on a line of the standard error; returns status.
int ConsoleFail(int status, const std::string& reason);

}  // namespace tarvik::control
