#pragma once
// The running copy as other starts in the same session reach it: a message-only window of
// a class of its own, which takes requests as WM_COPYDATA.

#include <windows.h>

#include "control/session_control.h"

namespace tarvik::control {

// Per session: "Local\" keeps copies of other users and sessions apart.
inline constexpr wchar_t kCopyMutexName[] = L"Local\\tarvik.copy";
inline constexpr wchar_t kCopyWindowClass[] = L"tarvik.copy";
// dwData of a plain start's request: bring the window to the user.
inline constexpr ULONG_PTR kRaiseRequest = 1;

class CopyWindow {
public:
    explicit CopyWindow(FilterControl& control);
    ~CopyWindow();
    CopyWindow(const CopyWindow&) = delete;
    CopyWindow& operator=(const CopyWindow&) = delete;

    // Requests are answered from now on, until End.
    void Start() { m_serving = true; }
    void End() { m_serving = false; }

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Take(const COPYDATASTRUCT& request);

    FilterControl& m_control;
    HWND m_hWnd = nullptr;
    bool m_serving = false;
};

// A second start without a command: the running copy's window comes to the user.
void HandOverToRunningCopy();

}  // namespace tarvik::control
