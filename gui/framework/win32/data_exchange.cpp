#include "gui/framework/data_exchange.h"

#include <string>

#include "res/resource_ids.h"
#include "gui/framework/ddx_number.h"
#include "gui/framework/message_box.h"
#include "gui/framework/resource_text.h"
#include "gui/framework/wnd.h"
#include "gui/framework/win32/controls.h"
#include "gui/framework/win32/dialog_content.h"
#include "platform/win32/wide_text.h"

using tarvik::fw::win32::IsClass;
using tarvik::fw::win32::SetTextOf;
using tarvik::fw::win32::TextOf;

namespace {

template <class T, class Parse>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, Parse parse, unsigned nIdPrompt)
{
    HWND w = pDX->PrepareCtrl(nIDC);
    if (!w)
        return;
    if (!pDX->m_bSaveAndValidate) {
        SetTextOf(w, std::to_string(value));
        return;
    }
    T parsed{};
    if (parse(TextOf(w), parsed))
        value = parsed;
    else
        pDX->Fail(nIdPrompt, tarvik::fw::LoadString(nIdPrompt));
}

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate, tarvik::fw::DialogContent& controls)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_controls(controls)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    if (m_bFailed)
        return nullptr;
    HWND w = m_controls.Control(nIDC);
    if (!w)
        OutputDebugStringW((L"Data exchange: the dialog has no control " + std::to_wstring(nIDC) + L"\n").c_str());
    else
        m_hLastCtrl = w;
    return w;
}

void CDataExchange::Fail(UINT nIDPrompt, const std::string& text)
{
    if (m_bFailed)
        return;
    m_bFailed = true;
    AfxMessageBoxText(nIDPrompt, text);
    tarvik::fw::win32::FocusControl(m_hLastCtrl);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeNumber(pDX, nIDC, value, tarvik::fw::ParseDdxInt, tarvik::res::IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, unsigned int& value)
{
    ExchangeNumber(pDX, nIDC, value, tarvik::fw::ParseDdxUInt, tarvik::res::IDP_PARSE_UINT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value)
{
    HWND w = pDX->PrepareCtrl(nIDC);
    if (!w)
        return;
    if (!pDX->m_bSaveAndValidate) {
        SetTextOf(w, value);
        return;
    }
    // A text the control still shows as it was given keeps its own bytes: one that is not
    // UTF-8 would otherwise come back with replacement characters.
    const std::string shown = TextOf(w);
    using tarvik::platform::win32::Utf8;
    using tarvik::platform::win32::Wide;
    if (shown != Utf8(Wide(value)))
        value = shown;
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND box = pDX->PrepareCtrl(nIDC);
    if (!IsClass(box, L"Button"))
        return;
    if (pDX->m_bSaveAndValidate) {
        const auto state = SendMessageW(box, BM_GETCHECK, 0, 0);
        value = state == BST_CHECKED ? 1 : state == BST_INDETERMINATE ? 2 : 0;
        return;
    }
    if (value < 0 || value > 2)
        value = 0;
    // Only a three-state box shows the third state.
    const auto kind = static_cast<UINT>(GetWindowLongPtrW(box, GWL_STYLE)) & BS_TYPEMASK;
    if (value == 2 && kind == BS_AUTOCHECKBOX)
        SendMessageW(box, BM_SETSTYLE, BS_AUTO3STATE, TRUE);
    SendMessageW(box, BM_SETCHECK, value == 2 ? BST_INDETERMINATE : value == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    if (!pDX->PrepareCtrl(nIDC))
        return;
    const std::vector<HWND> group = pDX->Controls().RadioGroup(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        for (std::size_t i = 0; i < group.size(); ++i)
            SendMessageW(group[i], BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED, 0);
        return;
    }
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i)
        if (SendMessageW(group[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
            value = static_cast<int>(i);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND combo = pDX->PrepareCtrl(nIDC);
    if (!IsClass(combo, L"ComboBox"))
        return;
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    else
        tarvik::fw::win32::SelectComboItem(combo, index);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    HWND w = pDX->PrepareCtrl(nIDC);
    if (w && rControl.GetSafeHwnd() != w)
        pDX->Controls().Bind(nIDC, rControl);
}
