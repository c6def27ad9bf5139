/*
 * Runs the program on Windows and supplies its icons. AfxWinMain sets up the common controls and
 * the application's name, hands control to InitInstance, dispatches messages if that returned
 * TRUE, and ends with ExitInstance. The icon functions share one table: LoadIcon enters the big
 * and small image of a resource, and IconOfSize later turns the big handle, which callers hold,
 * into the size wanted.
 */
#include "gui/framework/win_app.h"

#include <map>

#include "platform/app_paths.h"
#include "translations/win32/catalogue.h"
#include "gui/framework/win32/controls.h"

namespace {

// Each icon resource once, at the big and the small size; the big image's handle is the
// one the program holds.
struct IconSizes {
    HICON big;
    HICON smallIcon;
};
std::map<HICON, IconSizes>& LoadedIcons()
{
    static std::map<HICON, IconSizes> loaded;
    return loaded;
}

}  // namespace

HICON tarvik::fw::win32::IconOfSize(HICON hIcon, bool big)
{
    // A handle that LoadIcon did not enter, nullptr included, comes back unchanged for either
    // size.
    const auto it = LoadedIcons().find(hIcon);
    if (it == LoadedIcons().end())
        return hIcon;
    return big ? it->second.big : it->second.smallIcon;
}

void CWinApp::LoadLanguage()
{
    tarvik::i18n::LoadUserLanguage();
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    // From the program's own resources (res/ made them at build time), kept for the run.
    static std::map<UINT, HICON> byId;
    // A failed load is remembered too: its nullptr is found here and the resource is not tried
    // again.
    if (const auto it = byId.find(nIDResource); it != byId.end())
        return it->second;
    const auto load = [nIDResource](int sizeX, int sizeY) {
        // LR_SHARED leaves the icon's lifetime to the system, so no holder may call DestroyIcon on
        // it.
        return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nIDResource), IMAGE_ICON,
                                             sizeX, sizeY, LR_SHARED));
    };
    HICON big = load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    HICON smallIcon = load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    if (big)
        LoadedIcons()[big] = {big, smallIcon ? smallIcon : big};
    byId[nIDResource] = big;
    return big;
}

int AfxWinMain(int, char**)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_TAB_CLASSES |
                                                       ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const std::string name = tarvik::platform::AppName();
    if (!name.empty())
        app->SetAppName(name);
    if (app->InitInstance()) {
        MSG msg;
        // GetMessageW gives 0 for WM_QUIT and -1 for an error; the test for > 0 ends the loop on
        // both.
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return app->ExitInstance();
}
