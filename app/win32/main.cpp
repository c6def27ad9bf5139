// The program on Windows: the command line first, handed to the copy that runs; else the
// window.

#include <string>
#include <vector>

#include <windows.h>

#include "app/win32/command.h"
#include "gui/main_app.h"
#include "platform/win32/wide_text.h"
#include "translations/win32/catalogue.h"

namespace {

CMainApp theApp;

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The arguments as the program's own text (UTF-8).
    std::vector<std::string> args;
    for (int i = 0; i < __argc; ++i)
        args.push_back(tarvik::platform::win32::Utf8(__wargv[i]));
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The command line answers in the user's language too.
    tarvik::i18n::LoadUserLanguage();
    if (const std::optional<int> status = tarvik::app::RunCommand(tarvik::control::ParseCommandLine(args),
                                                                 theApp.GetProfile()))
        return *status;
    return AfxWinMain(static_cast<int>(args.size()), argv.data());
}
