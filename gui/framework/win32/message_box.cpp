#include "gui/framework/message_box.h"

#include "gui/framework/win32/message_boxes.h"
#include "gui/framework/win_app.h"
#include "platform/win32/wide_text.h"

namespace {

int g_boxesUp = 0;

}  // namespace

bool tarvik::fw::win32::MessageBoxUp()
{
    return g_boxesUp > 0;
}

int tarvik::fw::ShowMessageBox(const CMessageBoxRequest& request)
{
    using platform::win32::Wide;
    std::string text = request.text;
    if (!request.detail.empty())
        text += "\n\n" + request.detail;
    // Over the program's active window, which is blocked meanwhile; the main window when
    // none of the program's windows is active.
    HWND owner = ::GetActiveWindow();
    if (!owner && AfxGetApp() && AfxGetApp()->m_pMainWnd)
        owner = AfxGetApp()->m_pMainWnd->GetSafeHwnd();
    ++g_boxesUp;
    MessageBoxW(owner, Wide(text).c_str(), Wide(request.caption).c_str(), request.nType | MB_SETFOREGROUND);
    --g_boxesUp;
    return IDOK;
}
