#pragma once
// The small vocabulary of the dialog framework: integer types, command and message
// numbers, window-placement flags and rectangles, as the program's own code uses them.

#include <cstdint>

// Commands that end a dialog use the system's numbers; the application's help command is
// the framework's own.
inline constexpr unsigned int ID_HELP = 57670;

#if defined(_WIN32)
// On Windows the framework's windows are the system's own: its types, handles, message
// numbers and macros are the vocabulary itself.
#include "gui/framework/win32/system_types.h"
#else

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
// Handles are opaque to the program: a window, and an icon holding all of its image sizes
// (nullptr: none). Each backend says what they stand for; declared as the platform's own
// headers declare them, so a backend may hand out the system's real handles.
struct HWND__;
using HWND = HWND__*;
struct HICON__;
using HICON = HICON__*;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// Commands that end a dialog.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Messages and notifications a message map can name.
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;  // wParam: the CPaintDC* to erase with
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT CBN_SELCHANGE = 1;
// Up-down control: lParam's low 16 bits the end the up arrow moves toward, high 16 bits
// the other end (both signed 16-bit).
inline constexpr UINT UDM_SETRANGE = 1125;

// Combo-box results.
inline constexpr int CB_ERR = -1;

// Check states of a button.
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;
inline constexpr UINT BST_INDETERMINATE = 2;

// GetWindow: the control after or before a control, in its dialog's template order.
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;

// SetWindowPos flags.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;

// SetIcon: which of the window's icons.
inline constexpr BOOL ICON_SMALL = FALSE;
inline constexpr BOOL ICON_BIG = TRUE;

// GetSystemMetrics indexes: the size of a big icon.
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
// The requested metric in pixels, 0 for an index not listed above.
int GetSystemMetrics(int nIndex);

// Message-box styles (the framework's box always has one OK button).
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;

// Low word in bits 0..15, high word in bits 16..31.
constexpr LPARAM MAKELONG(int low, int high)
{
    return static_cast<LPARAM>(static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(low) & 0xFFFFu) | ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16)));
}
constexpr int LOWORD(LPARAM l) { return static_cast<int>(static_cast<std::uint32_t>(l) & 0xFFFFu); }
constexpr int HIWORD(LPARAM l) { return static_cast<int>((static_cast<std::uint32_t>(l) >> 16) & 0xFFFFu); }

#endif

// A rectangle in pixels; right and bottom lie just outside it.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const CRect&, const CRect&) = default;
};

// A size in pixels.
struct CSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const CSize&, const CSize&) = default;
};

// A point in pixels.
struct CPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};
