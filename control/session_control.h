#pragma once
// The running copy as other programs reach it: the KAM session for the presets, the
// selection, the link and every act that sends, and the window only for what is the
// window's own.

#include "core/kam_session.h"
#include "control/filter_control.h"

namespace tarvik::control {

// What the bus needs of the window itself.
class ControlledWindow {
public:
    virtual ~ControlledWindow() = default;
    // The settings sheet is running: calls that would send are refused meanwhile.
    virtual bool SheetOpen() const = 0;
    // A message box waits for the user: calls that would send are refused meanwhile.
    virtual bool BoxOpen() const = 0;
    // Show, raise and focus the window; false when the copy has none.
    virtual bool Raise() = 0;
    // End the copy as closing the window does (the restore pair first), once the current
    // call has been answered.
    virtual void Quit() = 0;
    // A copy without a window ends once the current call has been answered, without the
    // restore pair, for a window that takes the KAM over; false when the copy has a window.
    virtual bool YieldToWindow() = 0;
};

class SessionControl : public FilterControl {
public:
    SessionControl(KamSession& session, ControlledWindow& window) : m_session(session), m_window(window) {}

    const SessionView& View() const override { return m_session.View(); }
    std::string LinkState() const override;
    bool SheetOpen() const override { return m_window.SheetOpen(); }
    bool BoxOpen() const override { return m_window.BoxOpen(); }
    SwitchId Switch(SwitchTarget target) override { return m_session.Switch(target); }
    bool Raise() override { return m_window.Raise(); }
    void Quit() override { m_window.Quit(); }
    bool YieldToWindow() override { return m_window.YieldToWindow(); }

private:
    KamSession& m_session;
    ControlledWindow& m_window;
};

}  // namespace tarvik::control
