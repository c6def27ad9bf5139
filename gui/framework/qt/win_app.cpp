#include "gui/framework/win_app.h"

#include <QApplication>
#include <QPixmap>

#include <map>

#include "platform/app_paths.h"
#include "res/icon_data.h"
#include "translations/qt/translations.h"
#include "gui/framework/qt/handles.h"

namespace {

CWinApp* g_pApp = nullptr;

}  // namespace

CWinApp::CWinApp(const char* lpszAppName) : m_pPrevApp(g_pApp)
{
    g_pApp = this;
    std::string name = lpszAppName ? std::string(lpszAppName) : tarvik::platform::AppName();
    // /proc/self/exe is always there on Linux; should it not be readable, the program
    // still needs a name for its profile and captions.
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

void CWinApp::LoadLanguage()
{
    tarvik::i18n::InstallTranslations(*QCoreApplication::instance());
}

tarvik::Profile& CWinApp::GetProfile()
{
    return *m_profile;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    // Made once and kept for the whole run, as a system keeps a loaded icon resource.
    static auto* const loaded = new std::map<UINT, QIcon>;
    auto it = loaded->find(nIDResource);
    if (it == loaded->end()) {
        QIcon icon;
        for (int size : {32, 16}) {
            const std::span<const char* const> xpm = tarvik::res::IconXpm(static_cast<int>(nIDResource), size);
            if (!xpm.empty())
                icon.addPixmap(QPixmap(xpm.data()));
        }
        it = loaded->emplace(nIDResource, std::move(icon)).first;
    }
    return it->second.isNull() ? nullptr : tarvik::fw::qt::HandleOf(&it->second);
}

void CWinApp::OnHelp()
{
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    // A name the program gave the toolkit before (the desktop's id of it) stays.
    const bool named = !QCoreApplication::applicationName().isEmpty();
    QApplication qapp(argc, argv);
    const std::string name = tarvik::platform::AppName();
    if (!name.empty())
        app->SetAppName(name);
    if (!named)
        QCoreApplication::setApplicationName(QString::fromStdString(app->GetAppName()));
    if (app->InitInstance())
        QApplication::exec();
    return app->ExitInstance();
}
