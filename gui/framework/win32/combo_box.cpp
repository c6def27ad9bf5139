#include "gui/framework/combo_box.h"

#include <algorithm>

#include "gui/framework/win32/controls.h"
#include "platform/win32/wide_text.h"

namespace {

// The width the opened list needs for text, in the combo box's font.
int ItemWidth(HWND combo, const std::wstring& text)
{
    HDC dc = GetDC(combo);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(combo, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(combo, dc);
    return size.cx + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
}

}  // namespace

int CComboBox::GetCount() const
{
    HWND h = GetSafeHwnd();
    return h ? static_cast<int>(SendMessageW(h, CB_GETCOUNT, 0, 0)) : 0;
}

int CComboBox::AddString(const std::string& text)
{
    HWND h = GetSafeHwnd();
    if (!h)
        return CB_ERR;
    const std::wstring wide = tarvik::platform::win32::Wide(text);
    const auto index = static_cast<int>(SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
    const auto dropped = static_cast<int>(SendMessageW(h, CB_GETDROPPEDWIDTH, 0, 0));
    if (const int wanted = ItemWidth(h, wide); wanted > dropped)
        SendMessageW(h, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(wanted), 0);
    return index;
}

void CComboBox::ResetContent()
{
    if (HWND h = GetSafeHwnd()) {
        SendMessageW(h, CB_RESETCONTENT, 0, 0);
        SetWindowTextW(h, L"");
    }
}

int CComboBox::GetCurSel() const
{
    HWND h = GetSafeHwnd();
    return h ? static_cast<int>(SendMessageW(h, CB_GETCURSEL, 0, 0)) : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    HWND h = GetSafeHwnd();
    return h ? tarvik::fw::win32::SelectComboItem(h, nSelect) : CB_ERR;
}

int CComboBox::FindStringExact(int nStartAfter, const std::string& text) const
{
    // CB_FINDSTRINGEXACT ignores case and wraps around; the framework's does neither.
    HWND h = GetSafeHwnd();
    if (!h)
        return CB_ERR;
    const std::wstring wanted = tarvik::platform::win32::Wide(text);
    const int count = GetCount();
    for (int i = std::max(nStartAfter + 1, 0); i < count; ++i) {
        std::wstring item(static_cast<std::size_t>(SendMessageW(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)) + 1,
                          L'\0');
        item.resize(static_cast<std::size_t>(
            SendMessageW(h, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()))));
        if (item == wanted)
            return i;
    }
    return CB_ERR;
}

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    HWND h = GetSafeHwnd();
    if (!h || (GetWindowLongPtrW(h, GWL_STYLE) & 0x3) != CBS_DROPDOWN)
        return FALSE;
    return SendMessageW(h, CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)) ? TRUE : FALSE;
}

DWORD CComboBox::GetEditSel() const
{
    HWND h = GetSafeHwnd();
    return h ? static_cast<DWORD>(SendMessageW(h, CB_GETEDITSEL, 0, 0)) : 0;
}
