#include "gui/framework/window_services.h"

#include <memory>

#include "gui/framework/win32/message_boxes.h"
#include "gui/framework/wnd.h"

namespace {

constexpr UINT kRunCall = WM_APP + 1;

struct PostedCall {
    HWND target;  // nullptr: run in any case
    std::function<void()> call;
};

LRESULT CALLBACK CallWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kRunCall)
        return DefWindowProcW(hWnd, message, wParam, lParam);
    const std::unique_ptr<PostedCall> posted(reinterpret_cast<PostedCall*>(lParam));
    if (!posted->target || IsWindow(posted->target))
        posted->call();
    return 0;
}

// A window of its own for the calls, so that every loop that dispatches (the dialogs', a
// message box's) runs them, and none is lost as a thread message would be.
HWND CallWindow()
{
    static const HWND window = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = CallWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"tarvik.calls";
        RegisterClassW(&wc);
        return CreateWindowExW(0, wc.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                               nullptr);
    }();
    return window;
}

BOOL CALLBACK CancelDialog(HWND hWnd, LPARAM keep)
{
    wchar_t name[16] = {};
    // "#32770" is the system's dialog class: the sheet and the message boxes.
    if (hWnd != reinterpret_cast<HWND>(keep) && IsWindowVisible(hWnd) && GetClassNameW(hWnd, name, 16) &&
        lstrcmpW(name, L"#32770") == 0)
        PostMessageW(hWnd, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

}  // namespace

HWND tarvik::fw::GetActiveWindow()
{
    return ::GetActiveWindow();
}

HWND tarvik::fw::GetFocusWindow()
{
    return ::GetFocus();
}

BOOL AfxIsMessageBoxUp()
{
    return tarvik::fw::win32::MessageBoxUp() ? TRUE : FALSE;
}

void AfxCancelOtherDialogs(const CWnd* pWnd)
{
    EnumThreadWindows(GetCurrentThreadId(), CancelDialog,
                      reinterpret_cast<LPARAM>(pWnd ? pWnd->GetSafeHwnd() : nullptr));
}

void AfxPostCall(const CWnd* pWnd, std::function<void()> call)
{
    HWND target = nullptr;
    if (pWnd) {
        target = pWnd->GetSafeHwnd();
        if (!target)
            return;
    }
    auto* posted = new PostedCall{target, std::move(call)};
    if (!PostMessageW(CallWindow(), kRunCall, 0, reinterpret_cast<LPARAM>(posted)))
        delete posted;
}
