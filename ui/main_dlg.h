#pragma once
// CMainDlg: the program's one window: three preset switches, the pass band of the current
// selection and "&Properties". It owns the serial port and the switching state for its
// whole life, sends the restore pair when it is destroyed and remembers its position.

#include <string>

#include "core/filter_switch.h"
#include "platform/comm_termios.h"
#include "serial/serial_port.h"
#include "ui/control/filter_control.h"
#include "ui/control/window_control.h"
#include "ui/framework/framework.h"

class CMainDlg : public CDialog, private tarvik::FilterView, private tarvik::FilterControl {
public:
    explicit CMainDlg(CWnd* pParent = nullptr);
    // Closes the port.
    ~CMainDlg() override;

    // Sends the restore pair and stores the position (when "Savepos" is on) before the
    // window goes; both only once, and only for a window that was initialised.
    BOOL DestroyWindow() override;

    // Puts the window into the topmost band or takes it out, as m_bTopmost says.
    void ApplyTopmost();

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
    void SetControlText(int nID, const std::string& text) override;

    tarvik::Profile& m_profile;
    tarvik::TermiosComm m_comm;
    tarvik::SerialPort m_port;  // holds the port handle
    BOOL m_bTopmost = FALSE;
    BOOL m_bSavepos = FALSE;
    // The current entry, the pass band text, the frequency table and the captions.
    tarvik::FilterSwitch m_switch;
    HICON m_hIcon;
    // Set once OnInitDialog has filled the frequency table; cleared by the restore.
    bool m_bRestorePending = false;

    // Control from other programs.
    std::vector<tarvik::PresetInfo> Presets() const override;
    int Selection() const override;
    std::string LinkState() const override;
    bool SheetOpen() const override;
    void SelectPreset(int index) override;
    void SendRestore() override;
    void Raise() override;
    bool m_bSheetOpen = false;
    tarvik::control::WindowControl m_control{*this};

    DECLARE_MESSAGE_MAP()
};
