#pragma once
// CMainDlg: the program's one window: three preset switches, the pass band of the current
// selection, "&Properties" and a line saying what became of the last selection. It is a view
// of the KAM session it holds for its whole life (the port, the switching state, the restore
// pair): its clicks and its settings sheet act on the session, and it shows what the session
// states. It has the session send the restore pair when it is destroyed, however the program
// is ended, and remembers its position.

#include <memory>
#include <string>

#include "core/kam_session.h"
#include "core/settings.h"
#include "platform/comm_api.h"
#include "control/session_control.h"
#include "control/session_run.h"
#include "control/window_hook.h"
#include "gui/framework/framework.h"
#include "gui/link_line.h"
#include "watch/link_watch.h"
#include "watch/session_end.h"

class CMainDlg : public CDialog, private tarvik::SessionObserver, private tarvik::control::ControlledWindow {
public:
    // comm: the serial-comm functions the port is opened through.
    explicit CMainDlg(tarvik::platform::CommApi& comm, CWnd* pParent = nullptr);
    // Closes the port.
    ~CMainDlg() override;

    // Sends the restore pair and stores the position (when "Savepos" is on) before the
    // window goes; both only once, and only for a window that was initialised.
    BOOL DestroyWindow() override;

    // Puts the window into the topmost band or takes it out, as m_bTopmost says.
    void ApplyTopmost();
    // Opens the port with these settings; a failure is shown in its message box and leaves
    // the port closed. Call only while the port is closed.
    BOOL OpenPort(const tarvik::PortSettings& settings);
    // Ends the window as Esc does, first cancelling whatever runs above it (the settings
    // sheet, a message box). For signals and other programs.
    void CloseFromOutside();

    const tarvik::KamSession& Session() const { return m_session; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnPaint();
    HICON OnQueryDragIcon();
    // Runs the "Settings" sheet; OK stores and applies everything, anything else nothing.
    void OnProperties();
    void OnFilter0();
    void OnFilter1();
    void OnFilter2();

private:
    // Shows what the session states: the radio group, the pass band, the captions and the
    // state line.
    void SessionChanged(const tarvik::SessionView& view, const tarvik::SessionChange& change) override;

    // What other programs need of the window itself (main_dlg_control.cpp).
    bool SheetOpen() const override;
    bool BoxOpen() const override;
    bool Raise() override;
    void Quit() override;
    bool YieldToWindow() override { return false; }

    // The restore pair and the position, once, for a window that was initialised.
    void FinishSession();
    // Shows a failed opening in its message box; the result's success.
    BOOL ShowOpenResult(const tarvik::OpenResult& result, const tarvik::PortSettings& settings);

    tarvik::Profile& m_profile;
    // The port, the link, the switching state and the restore pair.
    tarvik::KamSession m_session;
    std::unique_ptr<tarvik::LinkWatcher> m_linkWatch = tarvik::watch::NewLinkWatch(m_session);
    // What the window runs with: read at start, replaced by a confirmed settings sheet.
    tarvik::Settings m_settings;
    // The two options the window itself acts on, as names for their place in m_settings.
    BOOL& m_bTopmost = m_settings.options.topmost;
    BOOL& m_bSavepos = m_settings.options.savepos;
    HICON m_hIcon;
    // A signal or a lost display is ending the program: no box may wait for an answer.
    bool m_bEndingFromOutside = false;
    std::unique_ptr<tarvik::watch::SessionEndWatcher> m_sessionEnd;
    bool m_bSheetOpen = false;
    tarvik::ui::LinkSpeech m_linkSpeech;
    // The one running copy on the session bus; other programs switch the filter through it.
    const std::unique_ptr<tarvik::control::WindowHook> m_control = tarvik::control::NewWindowHook(m_session, *this);
    // Open, serve and finish, as every copy does them.
    tarvik::control::SessionRun m_run{m_session, *m_control};

    DECLARE_MESSAGE_MAP()
};
