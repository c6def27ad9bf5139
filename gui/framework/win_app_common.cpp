// What the application object does the same way whatever backend runs it: its name, its
// profile and the one current application; the event loop, the language, the icons and
// the run itself are the backend's (qt/win_app.cpp, win32/win_app.cpp).

#include "gui/framework/win_app.h"

#include "platform/app_paths.h"

namespace {

CWinApp* g_pApp = nullptr;

}  // namespace

CWinApp::CWinApp(const char* lpszAppName) : m_pPrevApp(g_pApp)
{
    g_pApp = this;
    std::string name = lpszAppName ? std::string(lpszAppName) : tarvik::platform::AppName();
    // Should the executable's own name not be readable, the program still needs a name
    // for its profile and captions.
    SetAppName(name.empty() ? "tarvik" : name);
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = m_pPrevApp;
}

void CWinApp::SetAppName(std::string_view name)
{
    m_strAppName = std::string(name);
    // The same file stays the same object, and whatever it has read already.
    std::string fileName = tarvik::platform::ProfileNameOf(m_strAppName);
    if (!m_profile || m_profile->FileName() != fileName)
        m_profile = std::make_unique<tarvik::Profile>(std::move(fileName));
}

BOOL CWinApp::InitInstance()
{
    return FALSE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

BOOL CWinApp::Enable3dControlsStatic()
{
    return TRUE;
}

int CWinApp::GetProfileInt(std::string_view section, std::string_view entry, int nDefault) const
{
    return m_profile->GetProfileInt(section, entry, nDefault);
}

std::string CWinApp::GetProfileString(std::string_view section, std::string_view entry, std::string_view def) const
{
    return m_profile->GetProfileString(section, entry, def);
}

BOOL CWinApp::WriteProfileInt(std::string_view section, std::string_view entry, int nValue)
{
    return m_profile->WriteProfileInt(section, entry, nValue) ? TRUE : FALSE;
}

BOOL CWinApp::WriteProfileString(std::string_view section, std::string_view entry, std::string_view value)
{
    return m_profile->WriteProfileString(section, entry, value) ? TRUE : FALSE;
}

tarvik::Profile& CWinApp::GetProfile()
{
    return *m_profile;
}

void CWinApp::OnHelp()
{
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

