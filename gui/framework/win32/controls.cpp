#include "gui/framework/win32/controls.h"

#include "platform/win32/wide_text.h"

namespace tarvik::fw::win32 {

std::string TextOf(HWND hWnd)
{
    if (!hWnd)
        return {};
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
    return platform::win32::Utf8(text);
}

void SetTextOf(HWND hWnd, const std::string& text)
{
    if (hWnd)
        SetWindowTextW(hWnd, platform::win32::Wide(text).c_str());
}

bool IsClass(HWND hWnd, const wchar_t* name)
{
    wchar_t buffer[64] = {};
    return hWnd && GetClassNameW(hWnd, buffer, 64) > 0 && lstrcmpiW(buffer, name) == 0;
}

int SelectComboItem(HWND combo, int index)
{
    const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    const int wanted = index >= 0 && index < count ? index : -1;
    const auto before = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(wanted), 0);
    if (before != wanted)
        SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
    return wanted;
}

void FocusControl(HWND control)
{
    if (!control)
        return;
    HWND dialog = GetParent(control);
    if (dialog)
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    else
        SetFocus(control);
    if (IsClass(control, L"Edit"))
        SendMessageW(control, EM_SETSEL, 0, -1);
}

}  // namespace tarvik::fw::win32
