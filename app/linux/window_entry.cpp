#include "app/linux/window_entry.h"

#include <QGuiApplication>

#include "control/linux/bus_names.h"
#include "control/linux/window_control.h"
#include "gui/framework/window_services.h"
#include "gui/main_app.h"
#include "res/version_info.h"

namespace {

CMainApp theApp;

}  // namespace

extern "C" __attribute__((visibility("default"))) int tarvik_run_window(int argc, char** argv, int preset,
                                                                        int useBus)
{
    // Lets the desktop match the window to the installed menu entry and its icon: the
    // entry's id is the window's class (X) and application id (Wayland).
    QCoreApplication::setApplicationName(QString::fromLatin1(tarvik::control::kAppId));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(tarvik::control::kAppId));
    // A screen reader names the program as its menu entry does, not by that id.
    tarvik::fw::SetAccessibleAppName(std::string(tarvik::res::FindVersionString("InternalName")));
    tarvik::control::WindowControl::SetLaunchRequest({preset, useBus != 0});
    // A large profile is read while the toolkit connects to the display.
    theApp.GetProfile().ReadAhead();
    const int status = AfxWinMain(argc, argv);
    return status != 0 ? status : tarvik::control::WindowControl::ExitStatus();
}
