#pragma once
// The running copy as other starts in the same user session reach it: a message-only window
// of a class of its own. A start hands it one request as WM_COPYDATA (dwData the request,
// the data its argument in UTF-8, wParam the start's own window for the answer) and gets
// the outcome back the same way (dwData the exit status, the data the text to print), once
// it is known: a switch is answered once the session has its outcome (the KAM answered both
// lines, refused one, a line could not go out, or a second passed without an answer).

#include <list>
#include <string>

#include <windows.h>

#include "control/session_control.h"

namespace tarvik::control {

// Per session: "Local\" keeps the copies of other users and sessions apart.
inline constexpr wchar_t kCopyMutexName[] = L"Local\\tarvik.copy";
inline constexpr wchar_t kCopyWindowClass[] = L"tarvik.copy";

enum class CopyRequest : ULONG_PTR { Raise = 1, Preset, List, Status, Restore, Quit };

class CopyWindow {
public:
    explicit CopyWindow(FilterControl& control);
    ~CopyWindow();
    CopyWindow(const CopyWindow&) = delete;
    CopyWindow& operator=(const CopyWindow&) = delete;

    // Requests are answered from now on: those held meanwhile first, in order.
    void Start();
    // The copy is ending: the switches still waiting are answered unconfirmed.
    void End();
    // The session changed: answers the switches it settles.
    void Changed(const SessionView& view);

private:
    struct Waiting {
        HWND reply;
        SwitchId id;
    };
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Take(HWND reply, CopyRequest request, const std::string& argument);
    void Switch(HWND reply, SwitchTarget target);
    bool RefuseWhileBusy(HWND reply);
    void Answer(HWND reply, int status, const std::string& text);

    struct Held {
        HWND reply;
        CopyRequest request;
        std::string argument;
    };

    FilterControl& m_control;
    HWND m_hWnd = nullptr;
    enum class Serving { NotYet, Now, Ended } m_serving = Serving::NotYet;
    std::list<Held> m_held;
    std::list<Waiting> m_waiting;
};

// A start that finds a copy running hands it request and prints what it answers; the
// exit status. No copy: kExitNoCopy.
int HandToRunningCopy(CopyRequest request, const std::string& argument = {});
// Whether a copy runs in this session, waiting up to timeoutMs for one to come.
bool CopyRunning(DWORD timeoutMs = 0);

}  // namespace tarvik::control
