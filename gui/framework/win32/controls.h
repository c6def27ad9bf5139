#pragma once
// What the Win32 backend's files share about the system's controls.

#include <string>

#include "gui/framework/framework_types.h"

namespace tarvik::fw::win32 {

// The window's text as UTF-8, and set from UTF-8.
std::string TextOf(HWND hWnd);
void SetTextOf(HWND hWnd, const std::string& text);
// True when hWnd is of the system's window class name ("Button", "ComboBox", ...).
bool IsClass(HWND hWnd, const wchar_t* name);
// Selects item index of a combo box (any index it does not hold: none) and tells its
// dialog CBN_SELCHANGE when the selection changed, as a pick by the user would.
int SelectComboItem(HWND combo, int index);
// Gives control the focus the way the dialog manager moves it (an edit's text selected).
void FocusControl(HWND control);
// The icon image of hIcon (from CWinApp::LoadIcon) at the small or big size.
HICON IconOfSize(HICON hIcon, bool big);

}  // namespace tarvik::fw::win32
