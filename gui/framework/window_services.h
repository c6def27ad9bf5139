#pragma once
// What the program asks of the windowing system beyond one window: which window is active
// and which has the focus, what else is up, and calls run later on the event loop.

#include <functional>
#include <string>

#include "gui/framework/framework_types.h"

class CWnd;

namespace tarvik::fw {

// The active top-level window of the program and the window with the keyboard focus;
// nullptr when the program has none.
HWND GetActiveWindow();
HWND GetFocusWindow();

// The name assistive technology gives the program, where the toolkit's own name of it is
// an id (the desktop's, which also classes its windows). Call before the first window.
void SetAccessibleAppName(std::string name);

}  // namespace tarvik::fw

// TRUE while one of the program's message boxes is up.
BOOL AfxIsMessageBoxUp();
// Gives every dialog that is up other than pWnd (a property sheet, a message box) the
// Cancel command, so that their modal runs end.
void AfxCancelOtherDialogs(const CWnd* pWnd);
// Runs call from the event loop once the current message has been handled, provided
// pWnd's window still exists then (pWnd nullptr: in any case).
void AfxPostCall(const CWnd* pWnd, std::function<void()> call);
