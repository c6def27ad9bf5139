#include "gui/link_line.h"

#include "core/settings.h"
#include "res/resource_ids.h"
#include "gui/framework/control_names.h"
#include "gui/framework/framework.h"
#include "words/link_text.h"

namespace tarvik::ui {
namespace {

namespace ids = res::main_dlg;

// The answer of a KAM that reads at once comes within tens of milliseconds; a screen
// reader asks the preset for its description later than that, so the preset says it.
constexpr auto kHeardWithSelection = std::chrono::milliseconds(500);

// Whether the focus is on the preset selected (0 to 2) of window.
bool FocusOnPreset(CWnd& window, int selected)
{
    if (selected < 0 || selected >= kPresetCount)
        return false;
    const CWnd* radio = window.GetDlgItem(ids::kFilter[selected]);
    return radio && radio->GetSafeHwnd() == fw::GetFocusWindow();
}

// The pass band under the caption that labels it, "Pass Band: 1100 - 2300".
std::string PassBandWords(CWnd& window)
{
    CWnd* passBand = window.GetDlgItem(ids::kPassBand);
    if (!passBand)
        return {};
    std::string band = passBand->GetWindowText();
    if (const CWnd* caption = passBand->GetWindow(GW_HWNDPREV))
        band = fw::StripAccessKeys(caption->GetWindowText()) + ' ' + band;
    return band;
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
}

void DescribeSelection(CWnd& window, int selected, const LinkState& state)
{
    if (!window.GetDlgItem(ids::kPassBand))
        return;
    const std::string description = PassBandWords(window) + ". " + LinkStateWhat(state);
    for (int i = 0; i < kPresetCount; ++i)
        if (CWnd* radio = window.GetDlgItem(ids::kFilter[i]))
            radio->SetAccessibleDescription(i == selected ? description : std::string());
}

void LinkSpeech::SelectedHere()
{
    m_selectedHere = Clock::now();
    m_bSelectedElsewhere = false;
}

void LinkSpeech::Tell(CWnd& window, const SessionView& view, const SessionChange& change)
{
    if (!change.link && !change.selection)
        return;
    auto* line = dynamic_cast<CStatic*>(window.GetDlgItem(ids::kLinkState));
    if (!line)
        return;
    const int selected = view.Selection();
    const bool justSelectedHere = Clock::now() - m_selectedHere < kHeardWithSelection;
    if (change.selection && !justSelectedHere)
        m_bSelectedElsewhere = selected >= 0;
    // The preset just selected here says what became of it as the focus reaches it.
    if (justSelectedHere && FocusOnPreset(window, selected))
        return;
    std::string text = LinkStateText(view.link);
    // What became of a selection made elsewhere is read with the preset it selected.
    if (selected >= 0 && m_bSelectedElsewhere)
        if (const CWnd* radio = window.GetDlgItem(ids::kFilter[selected]))
            text = fw::StripAccessKeys(radio->GetWindowText()) + ". " + PassBandWords(window) + ". " + text;
    line->Announce(text);
}

}  // namespace tarvik::ui
