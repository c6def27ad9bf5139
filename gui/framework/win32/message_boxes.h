#pragma once
// Whether one of the program's message boxes is up (message_box.cpp counts them).

namespace tarvik::fw::win32 {

bool MessageBoxUp();

}  // namespace tarvik::fw::win32
