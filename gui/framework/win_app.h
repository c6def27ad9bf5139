#pragma once
// CWinApp: the one application object. It owns the profile, and InitInstance runs the
// program (typically a main dialog's DoModal).
//
//   class CMainApp : public CWinApp {
//   public:
//       BOOL InitInstance() override;
//       DECLARE_MESSAGE_MAP()
//   };
//   CMainApp theApp;                   // one global object
//   int main(int argc, char** argv) { return AfxWinMain(argc, argv); }

#include <memory>
#include <string>
#include <string_view>

#include "core/profile.h"
#include "gui/framework/wnd.h"

class CWinApp : public CCmdTarget {
public:
    // The name defaults to the executable's base name; a test may give its own. The
    // profile "<name>.INI" is ready at once. The newest application object is the one
    // AfxGetApp returns until it is destroyed.
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    // The application's name (message-box caption, profile name).
    const std::string& GetAppName() const { return m_strAppName; }
    // Sets the name and opens the profile "<name>.INI" (kept in the configuration directory).
    void SetAppName(std::string_view name);

    // Runs the program; FALSE ends it at once, TRUE runs the event loop until the last
    // window closes. Nothing by default (FALSE).
    virtual BOOL InitInstance();
    // After the run; the process exit status. 0 by default.
    virtual int ExitInstance();

    // From now on TrText and the resources' texts answer in the user's language, as the
    // environment gives it.
    void LoadLanguage();
    // The 3D look of dialog controls: the backend draws it already. TRUE.
    BOOL Enable3dControlsStatic();

    // Profile operations (see core/profile.h).
    int GetProfileInt(std::string_view section, std::string_view entry, int nDefault) const;
    std::string GetProfileString(std::string_view section, std::string_view entry,
                                 std::string_view def = {}) const;
    BOOL WriteProfileInt(std::string_view section, std::string_view entry, int nValue);
    BOOL WriteProfileString(std::string_view section, std::string_view entry, std::string_view value);
    // The profile itself, for settings holders that need no window.
    tarvik::Profile& GetProfile();

    // Icon resource nIDResource with both of its sizes, nullptr if there is none. The
    // handle stays valid for the program's whole run.
    HICON LoadIcon(UINT nIDResource) const;

    // The standard help handler (the program has no help content; it does nothing).
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;

private:
    std::string m_strAppName;
    std::unique_ptr<tarvik::Profile> m_profile;
    CWinApp* m_pPrevApp;
};

// The application object, nullptr when none exists.
CWinApp* AfxGetApp();

// The program's entry: starts the backend's user interface, names the application and its profile
// after the executable, runs InitInstance (and the event loop when it returns TRUE), then
// ExitInstance, whose result it returns. -1 when no application object exists.
int AfxWinMain(int argc, char** argv);
