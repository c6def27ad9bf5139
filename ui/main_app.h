#pragma once
// CMainApp: the application object. It runs the main window modally; when that run ends,
// the program ends.

#include "ui/framework/framework.h"

class CMainApp : public CWinApp {
public:
    // Without a name the framework's default applies: the executable's base name.
    explicit CMainApp(const char* lpszAppName = nullptr) : CWinApp(lpszAppName) {}

    // Runs the main window and returns FALSE, so no event loop of the application's own runs.
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
