/*
 * Carries a request from a new start to the copy already running, and the answer back, as
 * WM_COPYDATA between message-only windows. The start finds the copy's window by its class, sends
 * the request and pumps messages until an answer reaches a window of its own. In the copy, Proc
 * posts the request to itself, then holds it, takes it or turns it away, as m_serving says. A
 * switch not yet settled waits in m_waiting until Changed or End answers it. The copy's thread
 * must run a message loop for any request to be taken.
 */
#include "control/win32/copy_window.h"

#include <memory>
#include <string>

#include "control/exit_status.h"
#include "control/preset_choice.h"
#include "control/printable.h"
#include "control/switch_answer.h"
#include "control/win32/console.h"
#include "translations/tr_text.h"

namespace tarvik::control {
namespace {

using i18n::FillArgs;
using i18n::TrText;

// How long a start waits for the copy's answer (a switch needs the KAM's besides).
constexpr DWORD kCallTimeoutMs = 5000;

// The receiver may read data only while the send lasts, so the caller keeps ownership and a
// temporary will do. The result is dropped: a receiver that hangs or takes longer than the timeout
// gets no second try.
void SendCopyData(HWND to, HWND from, ULONG_PTR what, const std::string& data)
{
    COPYDATASTRUCT message{what, static_cast<DWORD>(data.size()), const_cast<char*>(data.data())};
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&message),
                        SMTO_ABORTIFHUNG, kCallTimeoutMs, &answer);
}

// One line per preset with five tab-separated fields. Field escapes tabs and line ends inside a
// caption, so the number of columns holds.
std::string ListText(const SessionView& view)
{
    std::string out;
    for (const PresetInfo& p : NumberedPresets(view.presets))
        out += std::to_string(p.number) + '\t' + Field(PlainCaption(p.caption)) + '\t' + std::to_string(p.lowFreq) +
               '\t' + std::to_string(p.highFreq) + '\t' + (p.number == view.Selection() + 1 ? "*" : "-") + '\n';
    return out;
}

std::string StatusText(const SessionView& view, const std::string& linkText)
{
    // Stands when no preset matches. Selection counts from 0 and preset numbers from 1, so
    // selection 1 is preset 2.
    std::string selected = view.Restored() ? "restore pair" : "none";
    for (const PresetInfo& p : NumberedPresets(view.presets))
        if (p.number == view.Selection() + 1)
            selected = std::to_string(p.number) + ' ' + Printable(PlainCaption(p.caption)) + " (" +
                       std::to_string(p.lowFreq) + " - " + std::to_string(p.highFreq) + ')';
    return "selected: " + selected + "; link: " + Printable(linkText) + '\n';
}

}  // namespace

CopyWindow::CopyWindow(FilterControl& control) : m_control(control)
{
    // The static local registers the class once per process, however many windows are made.
    static const ATOM kClass = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kCopyWindowClass;
        return RegisterClassW(&wc);
    }();
    // The last argument reaches Proc in WM_NCCREATE, which ties the window to this object.
    m_hWnd = CreateWindowExW(0, MAKEINTATOM(kClass), nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), this);
}

CopyWindow::~CopyWindow()
{
    // Callers are answered while the window still exists to send from. End may ask m_control for
    // the link text, so m_control must outlive this object. Clearing the pointer then sends
    // messages during destruction down the default path.
    End();
    if (m_hWnd) {
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
    }
}

LRESULT CALLBACK CopyWindow::Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(hWnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<CopyWindow*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (self && message == WM_COPYDATA) {
        const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // The sender's bytes are valid only during this message, so they are copied before the
        // request is posted.
        const std::string argument(static_cast<const char*>(data.lpData), data.cbData);
        // Answered from the loop, after the start's call has returned.
        auto* posted = new std::pair<HWND, std::string>(reinterpret_cast<HWND>(wParam), argument);
        // The WM_APP branch takes the pair back into a unique_ptr, which frees it however the
        // request is served.
        PostMessageW(hWnd, WM_APP, data.dwData, reinterpret_cast<LPARAM>(posted));
        // Only a receipt, seen as "taken" in HandToRunningCopy; the answer follows as a message of
        // its own.
        return TRUE;
    }
    if (self && message == WM_APP) {
        const std::unique_ptr<std::pair<HWND, std::string>> posted(
            reinterpret_cast<std::pair<HWND, std::string>*>(lParam));
        const auto request = static_cast<CopyRequest>(wParam);
        switch (self->m_serving) {
        case Serving::NotYet:
            // The window is still opening: the request waits for it.
            self->m_held.push_back({posted->first, request, posted->second});
            break;
        case Serving::Now:
            self->Take(posted->first, request, posted->second);
            break;
        case Serving::Ended:
            self->Answer(posted->first, kExitNoCopy, TrText("ControlClient", "no copy of the program is running"));
            break;
        }
        return 0;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

// The exit status travels in dwData and the text as the data. A start that stopped waiting has
// destroyed its window, and its answer is dropped here.
void CopyWindow::Answer(HWND reply, int status, const std::string& text)
{
    if (IsWindow(reply))
        SendCopyData(reply, m_hWnd, static_cast<ULONG_PTR>(status), text);
}

// True means the caller has been answered and must not be answered again. With both a box and the
// sheet open, the box is the one reported.
bool CopyWindow::RefuseWhileBusy(HWND reply)
{
    // Refused, not queued: the sheet may change the presets the call refers to, and a box
    // waits for a user who may not be there.
    if (m_control.BoxOpen())
        Answer(reply, kExitRefused,
               FillArgs(TrText("ControlService",
                               "a message box is open in the window (%1): nothing was sent; close it and try again"),
                        {Printable(m_control.LinkState())}));
    else if (m_control.SheetOpen())
        Answer(reply, kExitRefused,
               TrText("ControlService", "the settings sheet is open: nothing was sent; close it and try again"));
    else
        return false;
    return true;
}

void CopyWindow::Take(HWND reply, CopyRequest request, const std::string& argument)
{
    switch (request) {
    case CopyRequest::Raise:
        Answer(reply, m_control.Raise() ? kExitOk : kExitRefused, {});
        return;
    case CopyRequest::List:
        Answer(reply, kExitOk, ListText(m_control.View()));
        return;
    case CopyRequest::Status:
        Answer(reply, kExitOk, StatusText(m_control.View(), m_control.LinkState()));
        return;
    case CopyRequest::Preset: {
        if (RefuseWhileBusy(reply))
            return;
        // "2" is looked up as a number and other text as a caption; the index is the position in
        // this list, 0 for its first entry.
        const PresetChoice choice = ChooseByText(NumberedPresets(m_control.View().presets), argument);
        if (choice.fault != PresetChoice::Fault::None)
            Answer(reply, kExitUsage, choice.message);
        else
            Switch(reply, SwitchTarget::ForPreset(choice.index));
        return;
    }
    case CopyRequest::Restore:
        if (!RefuseWhileBusy(reply))
            Switch(reply, SwitchTarget::ForRestore());
        return;
    case CopyRequest::Quit:
        // Answered before the copy begins to end, so the start is not left waiting.
        Answer(reply, kExitOk, {});
        m_control.Quit();
        return;
    }
    // Reached when the number sent is none of the requests: the cast in Proc does not check it.
    Answer(reply, kExitUsage, "unexpected request");
}

void CopyWindow::Switch(HWND reply, SwitchTarget target)
{
    const SwitchId id = m_control.Switch(target);
    // Asked at once, because a switch that is already settled may bring no further change to
    // release its caller.
    if (const std::optional<SwitchAnswer> answer = AnswerOf(m_control.View(), id))
        Answer(reply, answer->status, answer->text);
    else
        m_waiting.push_back({reply, id});
}

void CopyWindow::Changed(const SessionView& view)
{
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        const std::optional<SwitchAnswer> answer = AnswerOf(view, it->id);
        if (!answer) {
            ++it;
            continue;
        }
        // Copied out because erase destroys the entry. Erasing before the answer goes out means
        // each caller is answered once, and the iterator already stands on the next entry.
        const HWND waiting = it->reply;
        it = m_waiting.erase(it);
        Answer(waiting, answer->status, answer->text);
    }
}

void CopyWindow::Start()
{
    // Set before the held requests are taken, so one handled meanwhile is served directly and does
    // not join the list. The swap leaves m_held empty while its former contents are walked.
    m_serving = Serving::Now;
    std::list<Held> held;
    held.swap(m_held);
    for (const Held& h : held)
        Take(h.reply, h.request, h.argument);
}

// Held requests were never acted on, so they are told that no copy runs; waiting switches were
// already made, so they are unconfirmed. A second call finds both lists empty, which lets the
// destructor call this again.
void CopyWindow::End()
{
    m_serving = Serving::Ended;
    std::list<Held> held;
    held.swap(m_held);
    for (const Held& h : held)
        Answer(h.reply, kExitNoCopy, TrText("ControlClient", "no copy of the program is running"));
    std::list<Waiting> waiting;
    waiting.swap(m_waiting);
    for (const Waiting& w : waiting)
        Answer(w.reply, kExitUnconfirmed, m_control.LinkState());
}

// Looks at least once, even with a timeout of 0. With 120 ms it looks at about 0, 50, 100 and 150
// ms, so the wait can overrun by up to one sleep.
bool CopyRunning(DWORD timeoutMs)
{
    const ULONGLONG until = GetTickCount64() + timeoutMs;
    for (;;) {
        if (FindWindowExW(HWND_MESSAGE, nullptr, kCopyWindowClass, nullptr))
            return true;
        if (GetTickCount64() >= until)
            return false;
        Sleep(50);
    }
}

int HandToRunningCopy(CopyRequest request, const std::string& argument)
{
    HWND copy = FindWindowExW(HWND_MESSAGE, nullptr, kCopyWindowClass, nullptr);
    if (!copy)
        return ConsoleFail(kExitNoCopy, TrText("ControlClient", "no copy of the program is running"));
    // The copy may take the foreground only if this start, which has it, allows it.
    DWORD process = 0;
    GetWindowThreadProcessId(copy, &process);
    AllowSetForegroundWindow(process);

    // The answer comes to a window of this start's own.
    struct Outcome {
        bool answered = false;
        int status = kExitRefused;
        std::string text;
    } outcome;
    static const ATOM kClass = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = [](HWND h, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message != WM_COPYDATA)
                return DefWindowProcW(h, message, wParam, lParam);
            auto* into = reinterpret_cast<Outcome*>(GetWindowLongPtrW(h, GWLP_USERDATA));
            const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            into->answered = true;
            into->status = static_cast<int>(data.dwData);
            into->text.assign(static_cast<const char*>(data.lpData), data.cbData);
            return TRUE;
        };
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"tarvik.caller";
        return RegisterClassW(&wc);
    }();
    HWND own = CreateWindowExW(0, MAKEINTATOM(kClass), nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    // Set before the request goes out, so that the answer finds where to write.
    SetWindowLongPtrW(own, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&outcome));
    COPYDATASTRUCT message{static_cast<ULONG_PTR>(request), static_cast<DWORD>(argument.size()),
                           const_cast<char*>(argument.data())};
    DWORD_PTR taken = 0;
    // Two things must hold: the send returned in time, and the copy's Proc returned TRUE.
    // Otherwise the wait below is skipped and the start reports no answer.
    const bool sent = SendMessageTimeoutW(copy, WM_COPYDATA, reinterpret_cast<WPARAM>(own),
                                          reinterpret_cast<LPARAM>(&message), SMTO_ABORTIFHUNG, kCallTimeoutMs,
                                          &taken) != 0 &&
                      taken;
    // A switch is answered only once it settles, so the link's own bound is added to the call's.
    const ULONGLONG until = GetTickCount64() + kCallTimeoutMs + KamLink::kAnswerBound.count();
    while (sent && !outcome.answered && GetTickCount64() < until) {
        // The 50 ms limit brings the deadline check round even when no message comes. The answer
        // is a sent message, delivered to the window while PeekMessageW runs.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    // Destroyed before outcome goes out of scope, so a late answer cannot write into it.
    DestroyWindow(own);
    if (!outcome.answered)
        return ConsoleFail(kExitNoAnswer, FillArgs(TrText("ControlClient", "the running copy did not answer within %1 s"),
                                                   {std::to_string((kCallTimeoutMs + KamLink::kAnswerBound.count()) / 1000)}));
    if (outcome.status == kExitOk) {
        // Lists and status lines keep their tabs and line ends here; ConsoleFail would escape
        // them.
        ConsoleOut(outcome.text);
        return kExitOk;
    }
    return ConsoleFail(outcome.status, outcome.text);
}

}  // namespace tarvik::control
