#pragma once
// CComsetupPage: the "Serial Port" page, five drop-down lists over a copy of the port
// settings, read from the profile when the page is built.

#include "core/profile.h"
#include "serial/port_settings.h"
#include "ui/framework/framework.h"

class CComsetupPage : public CPropertyPage {
public:
    // Loads the five settings.
    explicit CComsetupPage(const tarvik::Profile& profile);

    // Section "Serial", keys in the order "Port", "BaudRate", "DataBits", "Parity",
    // "Handshake"; values are taken as stored, without any range check.
    void LoadSettings();
    // The member as it stands, without reloading.
    int GetHandshake() const { return m_nHandshake; }
    // The members as a value.
    tarvik::PortSettings GetPortSettings() const;

    int m_nBaudRate = 0;
    int m_nDataBits = 0;
    int m_nHandshake = 0;
    int m_nParity = 0;
    int m_nPort = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    const tarvik::Profile& m_profile;
};
