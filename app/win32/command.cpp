/*
 * Carries out the parsed command line before any window opens and turns the outcome into an exit
 * status. Help, version and usage errors are answered here on the console, while the other calls
 * are handed to the copy already running. Only a preset call may start a copy first: it checks the
 * request against the stored presets, spawns the program, waits for it to come up and then hands
 * the request over. An empty result tells the caller to open the window itself.
 */
#include "app/win32/command.h"

#include <string>

#include <windows.h>

#include "control/exit_status.h"
#include "control/preset_choice.h"
#include "control/win32/console.h"
#include "control/win32/copy_window.h"
#include "core/settings_table.h"
#include "translations/tr_text.h"

namespace tarvik::app {
namespace {

using control::ConsoleFail;
using control::CopyRequest;
using control::HandToRunningCopy;
using i18n::FillArgs;
using i18n::TrText;

constexpr DWORD kStartTimeoutMs = 10000;

// A copy of this program with its window, apart from this start, which never becomes the
// window itself and so never keeps a script waiting.
bool StartCopy(std::string& why)
{
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    // The quotes keep a path with spaces in one piece. No argument follows, so the new copy makes
    // a plain start and the preset has to be handed to it afterwards.
    std::wstring commandLine = L"\"" + std::wstring(path, length) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer. The new
    // process inherits no handles and is detached from the caller's console.
    if (!CreateProcessW(path, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                        &startup, &process)) {
        why = FillArgs(TrText("StartCopy", "cannot start %1: %2"), {"tarvik.exe", std::to_string(GetLastError())});
        return false;
    }
    // Closing these handles only drops this process's references; the new copy runs on.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

int Preset(const control::Command& command, const Profile& profile)
{
    if (!control::CopyRunning()) {
        // No copy: the name or number is checked against the stored presets before one starts.
        Settings stored;
        LoadSettings(profile, PresetKeys(), stored);
        const control::PresetChoice choice = control::ChooseByText(NumberedPresets(stored.presets), command.preset);
        if (choice.fault != control::PresetChoice::Fault::None)
            return ConsoleFail(control::kExitUsage, choice.message);
        std::string why;
        if (!StartCopy(why))
            return ConsoleFail(control::kExitRefused, why);
        // A successful spawn does not mean the copy can take requests yet, so this waits up to
        // 10000 ms, reported as 10 s.
        if (!control::CopyRunning(kStartTimeoutMs))
            return ConsoleFail(control::kExitNoAnswer,
                               FillArgs(TrText("Launch", "the copy started for this did not come up within %1 s"),
                                        {std::to_string(kStartTimeoutMs / 1000)}));
    }
    return HandToRunningCopy(CopyRequest::Preset, command.preset);
}

}  // namespace

std::optional<int> RunCommand(const control::Command& command, const Profile& profile)
{
    using Action = control::Command::Action;
    switch (command.action) {
    case Action::Help:
        control::ConsoleOut(command.text);
        return control::kExitOk;
    case Action::Version:
        control::ConsoleOut(command.text + '\n');
        return control::kExitOk;
    case Action::Usage:
        return ConsoleFail(control::kExitUsage, command.text);
    case Action::Headless:
        return ConsoleFail(control::kExitUsage,
                           TrText("Launch", "--headless is for Linux: on Windows the program runs with its window"));
    case Action::Window:
        // A second plain start shows the first copy's window.
        if (control::CopyRunning())
            return HandToRunningCopy(CopyRequest::Raise);
        return std::nullopt;
    case Action::Preset:
        return Preset(command, profile);
    case Action::List:
        return HandToRunningCopy(CopyRequest::List);
    case Action::Status:
        return HandToRunningCopy(CopyRequest::Status);
    case Action::Restore:
        return HandToRunningCopy(CopyRequest::Restore);
    case Action::Quit:
        return HandToRunningCopy(CopyRequest::Quit);
    }
    return ConsoleFail(control::kExitUsage, "unexpected command");
}

}  // namespace tarvik::app
