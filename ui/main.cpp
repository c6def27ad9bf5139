// The program: one application object, run by the framework's entry.

#include <QGuiApplication>

#include "ui/main_app.h"

namespace {

CMainApp theApp;

}  // namespace

int main(int argc, char** argv)
{
    // Lets the desktop match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName("org.example.tarvik");
    return AfxWinMain(argc, argv);
}
