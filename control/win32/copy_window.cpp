#include "control/win32/copy_window.h"

namespace tarvik::control {

CopyWindow::CopyWindow(FilterControl& control) : m_control(control)
{
    static const ATOM kClass = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kCopyWindowClass;
        return RegisterClassW(&wc);
    }();
    m_hWnd = CreateWindowExW(0, MAKEINTATOM(kClass), nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), this);
}

CopyWindow::~CopyWindow()
{
    if (m_hWnd) {
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
    }
}

LRESULT CALLBACK CopyWindow::Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(hWnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<CopyWindow*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (self && message == WM_COPYDATA)
        return self->Take(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

LRESULT CopyWindow::Take(const COPYDATASTRUCT& request)
{
    if (!m_serving)
        return FALSE;
    if (request.dwData == kRaiseRequest)
        return m_control.Raise() ? TRUE : FALSE;
    return FALSE;
}

void HandOverToRunningCopy()
{
    HWND copy = FindWindowExW(HWND_MESSAGE, nullptr, kCopyWindowClass, nullptr);
    if (!copy)
        return;
    // The copy may take the foreground only if this start, which has it, allows it.
    DWORD process = 0;
    GetWindowThreadProcessId(copy, &process);
    AllowSetForegroundWindow(process);
    COPYDATASTRUCT request{kRaiseRequest, 0, nullptr};
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(copy, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&request), SMTO_ABORTIFHUNG, 5000, &answer);
}

}  // namespace tarvik::control
