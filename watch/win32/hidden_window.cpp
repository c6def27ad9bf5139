/*
 * Ties a window procedure, which the system calls without an object, to a C++ handler: the
 * constructor passes its this pointer through window creation, Proc stores it with the window, and
 * the destructor clears it.
 */
#include "watch/win32/hidden_window.h"

namespace tarvik::watch::win32 {

HiddenWindow::HiddenWindow(Handler handle) : m_handle(std::move(handle))
{
    static const ATOM kClass = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"tarvik.watch";
        return RegisterClassW(&wc);
    }();
    m_hWnd = CreateWindowExW(WS_EX_TOOLWINDOW, MAKEINTATOM(kClass), nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             GetModuleHandleW(nullptr), this);
}

HiddenWindow::~HiddenWindow()
{
    if (m_hWnd) {
        // DestroyWindow sends messages before it returns; with the pointer cleared they go to
        // DefWindowProcW, not to a handler whose owner is already being torn down.
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
    }
}

LRESULT CALLBACK HiddenWindow::Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(hWnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    // Still null for a message that comes ahead of WM_NCCREATE.
    auto* self = reinterpret_cast<HiddenWindow*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (self && self->m_handle)
        if (const std::optional<LRESULT> answer = self->m_handle(message, wParam, lParam))
            return *answer;
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

}  // namespace tarvik::watch::win32
