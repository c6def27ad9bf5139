#include "gui/framework/message_box.h"

#include "gui/framework/resource_text.h"
#include "gui/framework/win_app.h"

namespace {

AfxMessageBoxHook& Hook()
{
    static AfxMessageBoxHook hook;
    return hook;
}

}  // namespace

AfxMessageBoxHook AfxSetMessageBoxHook(AfxMessageBoxHook hook)
{
    AfxMessageBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

int AfxMessageBox(UINT nIDPrompt, std::string_view strDetail)
{
    return AfxMessageBoxText(nIDPrompt, tarvik::fw::LoadString(nIDPrompt), strDetail);
}

int AfxMessageBoxText(UINT nIDPrompt, const std::string& text, std::string_view strDetail)
{
    CMessageBoxRequest request{nIDPrompt, text, AfxGetApp() ? AfxGetApp()->GetAppName() : std::string(),
                               std::string(strDetail), MB_OK | MB_ICONEXCLAMATION};
    if (Hook())
        return Hook()(request);
    return tarvik::fw::ShowMessageBox(request);
}
