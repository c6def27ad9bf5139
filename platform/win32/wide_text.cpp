#include "platform/win32/wide_text.h"

#include <windows.h>

namespace tarvik::platform::win32 {

std::wstring Wide(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), n);
    return out;
}

std::string Utf8(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring WidePath(std::string_view utf8Path)
{
    std::wstring path = Wide(utf8Path);
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    // The prefix switches off all parsing of the name, so only a complete drive path
    // takes it; a relative one keeps the limit.
    const bool drivePath = path.size() > 2 && path[1] == L':' && path[2] == L'\\';
    if (drivePath && path.size() >= MAX_PATH - 12)  // room for a temporary's suffix
        path.insert(0, L"\\\\?\\");
    return path;
}

}  // namespace tarvik::platform::win32
