#include "control/win32/console.h"

#include <windows.h>

#include "control/printable.h"
#include "platform/win32/wide_text.h"

namespace tarvik::control {
namespace {

// The handle a start inherited, else the console of the program that started it.
HANDLE Stream(DWORD which)
{
    HANDLE h = GetStdHandle(which);
    if (h && h != INVALID_HANDLE_VALUE)
        return h;
    static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (!attached)
        return nullptr;
    h = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

void Write(DWORD which, const std::string& text)
{
    HANDLE h = Stream(which);
    if (!h || text.empty())
        return;
    DWORD mode = 0;
    DWORD done = 0;
    // A console takes the characters themselves; a file or a pipe gets UTF-8.
    if (GetConsoleMode(h, &mode)) {
        const std::wstring wide = platform::win32::Wide(text);
        WriteConsoleW(h, wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr);
    } else {
        WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
    }
}

}  // namespace

void ConsoleOut(const std::string& text)
{
    Write(STD_OUTPUT_HANDLE, text);
}

int ConsoleFail(int status, const std::string& reason)
{
    Write(STD_ERROR_HANDLE, "tarvik: " + Printable(reason) + '\n');
    return status;
}

}  // namespace tarvik::control
