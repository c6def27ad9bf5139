// The program: one application object, run by the framework's entry.

#include <csignal>

#include <QGuiApplication>

#include "platform/app_paths.h"
#include "ui/main_app.h"

namespace {

CMainApp theApp;

}  // namespace

int main(int argc, char** argv)
{
    // A write past a file-size limit fails as a write (EFBIG) instead of killing the program
    // before it could send the restore pair.
    std::signal(SIGXFSZ, SIG_IGN);
    // Lets the desktop match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName("org.example.tarvik");
    // Before the first read; a move that cannot be made leaves the old profile in use.
    tarvik::platform::MoveLegacyProfile(theApp.GetProfile().FileName());
    return AfxWinMain(argc, argv);
}
