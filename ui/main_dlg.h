#pragma once
// CMainDlg: the program's one window: three preset switches, the pass band of the current
// selection, "&Properties" and a line saying what became of the last selection. It owns the
// serial port and the switching state for its whole life, sends the restore pair when it is
// destroyed, however the program is ended, and remembers its position.

#include <memory>
#include <string>

#include "core/filter_switch.h"
#include "core/kam_link.h"
#include "core/settings.h"
#include "platform/comm_api.h"
#include "serial/serial_port.h"
#include "ui/control/filter_control.h"
#include "ui/control/window_control.h"
#include "ui/framework/framework.h"
#include "ui/link_watch.h"
#include "ui/session_end.h"

class CMainDlg : public CDialog, private tarvik::FilterView, private tarvik::FilterControl {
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
    // Makes entry index current and sends it, as a click does: a link that is down is
    // opened again first (without a message box), and the state line says what came of it.
    void SendSelection(int index);
    // Ends the window as Esc does, first cancelling whatever runs above it (the settings
    // sheet, a message box). For signals and other programs.
    void CloseFromOutside();

    const tarvik::LinkState& GetLinkState() const { return m_link.State(); }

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
    // What filter switching asks of the window.
    void ShowFilterState() override;
    void SetPresetCaption(int index, const std::string& caption) override;

    // What other programs reach through the bus (main_dlg_control.cpp).
    std::vector<tarvik::PresetInfo> Presets() const override;
    int Selection() const override;
    std::string LinkState() const override;
    tarvik::LinkState Link() const override;
    bool SheetOpen() const override;
    void SelectPreset(int index) override;
    void SendRestore() override;
    void Raise() override;

    // The restore pair and the position, once, for a window that was initialised.
    void FinishSession();
    // The state line, from the link.
    void ShowLinkState();
    // The device of a link that is down may be back: open it and send the shown preset.
    void OnDeviceMayBeBack();

    tarvik::Profile& m_profile;
    tarvik::SerialPort m_port;  // holds the port handle
    tarvik::KamLink m_link;     // what became of the port and of the last selection
    tarvik::ui::LinkWatch m_linkWatch;
    // What the window runs with: read at start, replaced by a confirmed settings sheet.
    tarvik::Settings m_settings;
    // The two options the window itself acts on, as names for their place in m_settings.
    BOOL& m_bTopmost = m_settings.options.topmost;
    BOOL& m_bSavepos = m_settings.options.savepos;
    // The current entry, the pass band text, the frequency table and the captions.
    tarvik::FilterSwitch m_switch;
    HICON m_hIcon;
    // Set once OnInitDialog has filled the frequency table; cleared by the restore.
    bool m_bRestorePending = false;
    // A signal or a lost display is ending the program: no box may wait for an answer.
    bool m_bEndingFromOutside = false;
    std::unique_ptr<tarvik::ui::SessionEnd> m_sessionEnd;
    bool m_bSheetOpen = false;
    // The one running copy on the session bus; other programs switch the filter through it.
    tarvik::control::WindowControl m_control{*this};

    DECLARE_MESSAGE_MAP()
};
