// What the window tests need of the system beside keys and clicks.
//   window_probe device-notice   tells every top-level window that the devices changed, as
//                                Windows does when an adapter comes; Wine sends no such
//                                notice for a pseudo-terminal
//   window_probe topmost TITLE   exit status 0 when the window of that title is topmost,
//                                1 when it is not, 2 when there is none

#include <cwchar>

#include <windows.h>
#include <dbt.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc == 2 && std::wcscmp(argv[1], L"device-notice") == 0) {
        DWORD_PTR answer = 0;
        return SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_ABORTIFHUNG, 5000,
                                   &answer)
                   ? 0
                   : 1;
    }
    if (argc == 3 && std::wcscmp(argv[1], L"topmost") == 0) {
        HWND window = FindWindowW(nullptr, argv[2]);
        if (!window)
            return 2;
        return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 0 : 1;
    }
    return 2;
}
