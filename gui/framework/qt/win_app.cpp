#include "gui/framework/win_app.h"

#include <QApplication>
#include <QPixmap>

#include <map>

#include "platform/app_paths.h"
#include "res/icon_data.h"
#include "translations/qt/translations.h"
#include "gui/framework/qt/handles.h"

void CWinApp::LoadLanguage()
{
    tarvik::i18n::InstallTranslations(*QCoreApplication::instance());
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
