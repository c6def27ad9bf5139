#pragma once
// What the main window says of the link to the KAM, on the screen and to a screen reader.
//
// The link line shows what became of the last selection and, under it, the device and its
// port. The window grows until the line of every state the link can come to shows whole
// for this device, a device path of up to kWholeDevicePath characters included, the words
// of a long state on two lines rather than one wide one; a longer path gives way in its
// middle. The whole text is the line's tooltip and what a screen
// reader reads. The selected preset itself carries the pass band and the link's state,
// which a screen reader says with it.

#include <chrono>
#include <string>

#include "core/kam_link.h"
#include "core/session_view.h"

class CWnd;

namespace tarvik::ui {

inline constexpr int kWholeDevicePath = 64;

// Shows state on the link line of the main window window.
void ShowLinkLine(CWnd& window, const LinkState& state);
// Describes preset selected (0 to 2; anything else: none) of the main window window by the
// pass band it shows and by state; the other presets have no description.
void DescribeSelection(CWnd& window, int selected, const LinkState& state);

// Has a screen reader read out each new state of the link, wherever the focus is, once:
// what the preset the user has just selected says as the focus reaches it is not read again,
// and what became of a selection made elsewhere (by another program) is read with the
// preset it selected.
class LinkSpeech {
public:
    // The user selects a preset in the window (a key, a click): what the session says next
    // comes of that.
    void SelectedHere();
    // Tells of view after change, in the main window window.
    void Tell(CWnd& window, const SessionView& view, const SessionChange& change);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_selectedHere{};
    bool m_bSelectedElsewhere = false;
    std::string m_strLastTold;
};

}  // namespace tarvik::ui
