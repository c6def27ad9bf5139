// Tells every top-level window that the system's devices changed, as Windows does when an
// adapter is plugged in: Wine sends no such notice for a pseudo-terminal coming back.

#include <windows.h>
#include <dbt.h>

int main()
{
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_ABORTIFHUNG, 5000,
                               &answer)
               ? 0
               : 1;
}
