#pragma once
// CComsetupPage: the "Serial Port" page, five drop-down lists over the port settings.
// The main window also builds one unshown, to open the port with the stored settings.

#include "serial/port_settings.h"
#include "ui/framework/framework.h"

class CComsetupPage : public CPropertyPage, public tarvik::PortSettings {
public:
    // Loads the five settings.
    explicit CComsetupPage(tarvik::Profile& profile);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
