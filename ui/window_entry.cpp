#include "ui/window_entry.h"

#include <QGuiApplication>

#include "ui/control/window_control.h"
#include "ui/main_app.h"

namespace {

CMainApp theApp;

}  // namespace

extern "C" __attribute__((visibility("default"))) int tarvik_run_window(int argc, char** argv, int preset,
                                                                        int useBus)
{
    // Lets the desktop match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName("org.example.tarvik");
    tarvik::control::WindowControl::SetLaunchRequest({preset, useBus != 0});
    const int status = AfxWinMain(argc, argv);
    return status != 0 ? status : tarvik::control::WindowControl::ExitStatus();
}
