// The program. The command line comes first, without a display and without the widget
// toolkit: it may be answered at once, or by the copy that already runs; a copy without a
// window runs here too; only a window is the window module loaded for.

#include <dlfcn.h>

#include <csignal>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_paths.h"
#include "translations/qt/translations.h"
#include "app/linux/display.h"
#include "app/linux/headless.h"
#include "app/linux/launch.h"
#include "app/linux/window_entry.h"

namespace {

// First where the installation puts the module, relative to the program's own directory,
// so an installed program takes its own module without looking in its bin directory; then
// beside the program, where the build tree has it.
TarvikRunWindowFn FindWindow()
{
    const std::filesystem::path dir = std::filesystem::path(tarvik::platform::ExecutablePath()).parent_path();
    std::string errors;
    for (const std::filesystem::path& candidate :
         {dir / TARVIK_MODULE_DIR / tarvik::control::kWindowModule, dir / tarvik::control::kWindowModule}) {
        if (void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))
            return reinterpret_cast<TarvikRunWindowFn>(dlsym(module, tarvik::control::kWindowEntry));
        errors += std::string("\n  ") + dlerror();
    }
    std::fprintf(stderr, "tarvik: cannot load the window:%s\n", errors.c_str());
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    // A write past a file-size limit fails as a write (EFBIG) instead of killing the program
    // before it could send the restore pair.
    std::signal(SIGXFSZ, SIG_IGN);
    // Before the first read; a move that cannot be made leaves the old profile in use.
    const std::string profileName = tarvik::platform::ProfileNameOf(tarvik::platform::AppName());
    tarvik::platform::MoveLegacyProfile(profileName);
    tarvik::control::LaunchRequest request;
    std::optional<int> status;
    {
        QCoreApplication console(argc, argv);
        tarvik::i18n::InstallTranslations(console);
        tarvik::Profile profile(profileName);
        std::vector<std::string> arguments;
        for (const QString& argument : console.arguments())
            arguments.push_back(argument.toStdString());
        const tarvik::control::Command command = tarvik::control::ParseCommandLine(arguments);
        if (command.action == tarvik::control::Command::Action::Headless)
            status = tarvik::control::RunHeadless(profile);
        else
            status = tarvik::control::RunCommand(command, profile, request);
        // A window cannot open here (no display, or one that cannot be reached): the
        // session runs without one, as --headless would, instead of the toolkit aborting.
        if (QString why; !status && !tarvik::control::DisplayReachable(why)) {
            std::fprintf(stderr, "%s\n",
                         QCoreApplication::translate("Launch", "tarvik: %1: running without a window")
                             .arg(why)
                             .toLocal8Bit()
                             .constData());
            status = tarvik::control::RunHeadless(profile);
        }
    }
    if (status) {
        // The bus library's own thread may still be winding down this start's connection;
        // left to the process's static teardown it would race it and print noise after
        // the answer. Nothing is left to save: leave at once.
        std::fflush(nullptr);
        std::_Exit(*status);
    }
    const TarvikRunWindowFn runWindow = FindWindow();
    if (!runWindow)
        return 1;
    // The window's toolkit gets no arguments: the command line has been read in full.
    int windowArgc = 1;
    return runWindow(windowArgc, argv, request.preset, request.useBus ? 1 : 0);
}
