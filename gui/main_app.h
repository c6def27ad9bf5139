#pragma once
// CMainApp: the application object. It runs the main window modally; when that run ends,
// the program ends.

#include "platform/comm_api.h"
#include "gui/framework/framework.h"

class CMainApp : public CWinApp {
public:
    // Without a name the framework's default applies: the executable's base name. Without
    // comm functions the main window gets the termios ones, devices mapped by the profile.
    explicit CMainApp(const char* lpszAppName = nullptr, tarvik::platform::CommApi* comm = nullptr)
        : CWinApp(lpszAppName), m_comm(comm)
    {
    }

    // Runs the main window and returns FALSE, so no event loop of the application's own runs.
    BOOL InitInstance() override;

private:
    tarvik::platform::CommApi* m_comm;

    DECLARE_MESSAGE_MAP()
};
