#include "gui/link_line.h"

#include "core/settings.h"
#include "res/resource_ids.h"
#include "gui/framework/control_names.h"
#include "gui/framework/framework.h"
#include "words/link_text.h"

namespace tarvik::ui {
namespace {

namespace ids = res::main_dlg;

// Whether a new state is to be read out: the window is where the user is, and the focus is
// not on the selected preset, whose description a screen reader reads.
bool Unheard(CWnd& window)
{
    if (fw::GetActiveWindow() != window.GetSafeHwnd())
        return false;
    const HWND focus = fw::GetFocusWindow();
    for (const int id : ids::kFilter) {
        const CWnd* radio = window.GetDlgItem(id);
        if (radio && radio->GetSafeHwnd() == focus)
            return window.IsDlgButtonChecked(id) != BST_CHECKED;
    }
    return true;
}

}  // namespace

void ShowLinkLine(CWnd& window, const LinkState& state)
{
    auto* line = dynamic_cast<CStatic*>(window.GetDlgItem(ids::kLinkState));
    if (!line)
        return;
    line->SetStatusLine(TRUE);
    const std::string text = LinkStateText(state);
    const bool changed = line->GetAccessibleName() != text;
    if (changed) {
        line->SetAccessibleName(text);
        line->SetToolTipText(text);
    }
    // The window grows until the line of every state shows whole for this device; the line
    // has its name already, so the texts measured are never told to assistive technology.
    const std::string fitDevice = DeviceAndPortText(state.device.substr(0, kWholeDevicePath), state.port);
    std::vector<std::string> texts;
    for (const std::string& what : EveryLinkStateWhat(state))
        texts.push_back(what + ":\n" + fitDevice);
    const int room = line->FitTexts(texts);
    line->SetWindowText(LinkStateWhat(state) + ":\n" +
                        line->CompactText(DeviceAndPortText(state.device, state.port), room));
    if (changed && Unheard(window))
        line->Announce();
}

void DescribeSelection(CWnd& window, int selected, const LinkState& state)
{
    CWnd* passBand = window.GetDlgItem(ids::kPassBand);
    if (!passBand)
        return;
    // The pass band under the caption that labels it, "Pass Band: 1100 - 2300".
    std::string band = passBand->GetWindowText();
    if (const CWnd* caption = passBand->GetWindow(GW_HWNDPREV))
        band = fw::StripAccessKeys(caption->GetWindowText()) + ' ' + band;
    const std::string description = band + ". " + LinkStateWhat(state);
    for (int i = 0; i < kPresetCount; ++i)
        if (CWnd* radio = window.GetDlgItem(ids::kFilter[i]))
            radio->SetAccessibleDescription(i == selected ? description : std::string());
}

}  // namespace tarvik::ui
