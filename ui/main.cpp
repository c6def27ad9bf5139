// The program: one application object, run by the framework's entry. The command line
// comes first, without a display: it may be answered at once, or by the copy that
// already runs, and only otherwise does this start open the window.

#include <QCoreApplication>
#include <QGuiApplication>

#include <optional>

#include "ui/control/launch.h"
#include "ui/control/window_control.h"
#include "ui/main_app.h"

namespace {

CMainApp theApp;

}  // namespace

int main(int argc, char** argv)
{
    // Lets the desktop match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName("org.example.tarvik");
    tarvik::control::LaunchRequest request;
    {
        QCoreApplication console(argc, argv);
        const tarvik::control::Command command = tarvik::control::ParseCommandLine(console.arguments());
        if (const std::optional<int> status = tarvik::control::RunCommand(command, theApp.GetProfile(), request))
            return *status;
    }
    tarvik::control::WindowControl::SetLaunchRequest(request);
    // The window's toolkit gets no arguments: the command line has been read in full.
    int windowArgc = 1;
    const int status = AfxWinMain(windowArgc, argv);
    return status != 0 ? status : tarvik::control::WindowControl::ExitStatus();
}
