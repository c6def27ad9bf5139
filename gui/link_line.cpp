#include "gui/link_line.h"

#include <algorithm>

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

// The narrowest width of at least nRoom pixels at which each of texts takes two lines at
// most on line.
int TwoLineWidth(const CStatic& line, const std::vector<std::string>& texts, int nRoom)
{
    int longest = 0;
    for (const std::string& text : texts)
        longest = std::max(longest, line.GetTextWidth(text));
    const auto fits = [&](int width) {
        for (const std::string& text : texts) {
            const std::string wrapped = line.WrapText(text, width);
            if (std::count(wrapped.begin(), wrapped.end(), '\n') > 1)
                return false;
        }
        return true;
    };
    int width = std::max(nRoom, longest / 2);
    const int step = std::max(1, line.GetTextWidth("x"));
    while (width < longest && !fits(width))
        width += step;
    return std::max(nRoom, std::min(width, longest));
}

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
    // The window grows until the line of every state shows whole for this device: as wide
    // as the device line, or as the longest state's words on two lines if that is wider.
    // The line has its name already, so the texts measured are never told to assistive
    // technology.
    const std::string fitDevice = DeviceAndPortText(state.device.substr(0, kWholeDevicePath), state.port);
    std::vector<std::string> whats;
    for (const std::string& what : EveryLinkStateWhat(state))
        whats.push_back(what + ":");
    const int wrap = TwoLineWidth(*line, whats, line->FitTexts({fitDevice}));
    std::vector<std::string> texts;
    for (const std::string& what : whats)
        texts.push_back(line->WrapText(what, wrap) + "\n" + fitDevice);
    const int room = line->FitTexts(texts);
    line->SetWindowText(line->WrapText(LinkStateWhat(state) + ":", room) + "\n" +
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
    // A notice may name a part of the link that the words leave out.
    const std::string state = LinkStateText(view.link);
    if (!change.selection && state == m_strLastTold)
        return;
    m_strLastTold = state;
    const int selected = view.Selection();
    const bool justSelectedHere = Clock::now() - m_selectedHere < kHeardWithSelection;
    if (change.selection && !justSelectedHere)
        m_bSelectedElsewhere = selected >= 0;
    // The preset just selected here says what became of it as the focus reaches it.
    if (justSelectedHere && FocusOnPreset(window, selected))
        return;
    std::string text = state;
    // What became of a selection made elsewhere is read with the preset it selected.
    if (selected >= 0 && m_bSelectedElsewhere)
        if (const CWnd* radio = window.GetDlgItem(ids::kFilter[selected]))
            text = fw::StripAccessKeys(radio->GetWindowText()) + ". " + PassBandWords(window) + ". " + text;
    line->Announce(text);
}

}  // namespace tarvik::ui
