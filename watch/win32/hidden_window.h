#pragma once
// A hidden top-level window for what the system tells every such window (a device that
// came or went, the end of the session): a message-only window hears none of it.

#include <functional>
#include <optional>

#include <windows.h>

namespace tarvik::watch::win32 {

class HiddenWindow {
public:
    // handle answers the messages it takes; std::nullopt leaves one to the system.
    using Handler = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;
    explicit HiddenWindow(Handler handle);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    HWND Handle() const { return m_hWnd; }

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    Handler m_handle;
    HWND m_hWnd = nullptr;
};

}  // namespace tarvik::watch::win32
