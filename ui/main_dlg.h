#pragma once
// CMainDlg: the program's one window: three preset switches, the pass band of the current
// selection and "&Properties". It owns the serial port and the switching state for its
// whole life, sends the restore pair when it is destroyed and remembers its position.

#include <string>

#include "core/filter_switch.h"
#include "core/settings.h"
#include "platform/comm_api.h"
#include "serial/serial_port.h"
#include "ui/framework/framework.h"

class CMainDlg : public CDialog, private tarvik::FilterView {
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

    tarvik::Profile& m_profile;
    tarvik::SerialPort m_port;  // holds the port handle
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

    DECLARE_MESSAGE_MAP()
};
