// map_watch [--idle SECONDS] [--linger SECONDS] TITLE PROGRAM [ARGS...]
//
// Starts PROGRAM and reports, one "name value" line each:
//   mapped_us    from just before the exec to the X server mapping a top-level window
//                titled TITLE (the first moment the window is on the screen);
//   idle_ctxt    with --idle: the program's context switches, all threads together,
//                during SECONDS of doing nothing, a second after its window appeared
//                (idle_threads breaks them down by thread name);
//   maxrss_kb    the program's peak resident memory, after it has lingered SECONDS
//                (default 1) with its window up and was then ended with SIGTERM.
// No window manager is needed: top-level windows are the root window's children, so
// watching the root's substructure sees every map. Exit status 1 when the window never
// appears within 30 seconds or the program ends first.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    double idleSeconds = 0;
    double lingerSeconds = 1;
    std::string title;
    char** argv = nullptr;
};

bool ParseOptions(int argc, char** argv, Options& o)
{
    int i = 1;
    for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
        char* end = nullptr;
        const double v = std::strtod(argv[i + 1], &end);
        if (*end != '\0' || v < 0)
            return false;
        if (std::strcmp(argv[i], "--idle") == 0)
            o.idleSeconds = v;
        else if (std::strcmp(argv[i], "--linger") == 0)
            o.lingerSeconds = v;
        else
            return false;
    }
    if (i + 1 >= argc)
        return false;
    o.title = argv[i];
    o.argv = argv + i + 1;
    return true;
}

class Display {
public:
    Display() : m_conn(xcb_connect(nullptr, nullptr)) {}
    ~Display() { xcb_disconnect(m_conn); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool WatchRoot()
    {
        if (xcb_connection_has_error(m_conn))
            return false;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
        const xcb_intern_atom_cookie_t atom = xcb_intern_atom(m_conn, 0, 12, "_NET_WM_NAME");
        if (xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(m_conn, atom, nullptr)) {
            m_netWmName = r->atom;
            std::free(r);
        }
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t* e = xcb_request_check(
            m_conn, xcb_change_window_attributes_checked(m_conn, m_root, XCB_CW_EVENT_MASK, &mask));
        std::free(e);
        return e == nullptr;
    }

    // Waits until a mapped top-level window carries the title; false at the deadline or
    // when stillRunning says the program is gone.
    template <class StillRunning>
    bool WaitForTitle(const std::string& title, Clock::time_point deadline, StillRunning stillRunning)
    {
        pollfd fd{xcb_get_file_descriptor(m_conn), POLLIN, 0};
        while (Clock::now() < deadline && stillRunning()) {
            while (xcb_generic_event_t* ev = xcb_poll_for_event(m_conn)) {
                const bool found = Handle(ev, title);
                std::free(ev);
                if (found)
                    return true;
            }
            if (xcb_connection_has_error(m_conn))
                return false;
            poll(&fd, 1, 20);
        }
        return false;
    }

private:
    bool Handle(xcb_generic_event_t* ev, const std::string& title)
    {
        switch (ev->response_type & 0x7F) {
        case XCB_MAP_NOTIFY: {
            const xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(ev)->window;
            if (Titled(w, title))
                return true;
            // The title may come after the map: watch the window's properties.
            m_mapped.insert(w);
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(m_conn, w, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(m_conn);
            return false;
        }
        case XCB_UNMAP_NOTIFY:
            m_mapped.erase(reinterpret_cast<xcb_unmap_notify_event_t*>(ev)->window);
            return false;
        case XCB_PROPERTY_NOTIFY: {
            const xcb_window_t w = reinterpret_cast<xcb_property_notify_event_t*>(ev)->window;
            return m_mapped.count(w) != 0 && Titled(w, title);
        }
        default:
            return false;
        }
    }

    bool Titled(xcb_window_t w, const std::string& title)
    {
        for (const xcb_atom_t atom : {m_netWmName, static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
            if (atom == XCB_ATOM_NONE)
                continue;
            const xcb_get_property_cookie_t c =
                xcb_get_property(m_conn, 0, w, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
            xcb_get_property_reply_t* r = xcb_get_property_reply(m_conn, c, nullptr);
            if (!r)
                continue;
            const std::string name(static_cast<const char*>(xcb_get_property_value(r)),
                                   static_cast<size_t>(xcb_get_property_value_length(r)));
            std::free(r);
            if (name == title)
                return true;
        }
        return false;
    }

    xcb_connection_t* m_conn;
    xcb_window_t m_root = 0;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
    std::set<xcb_window_t> m_mapped;
};

// Context switches of every thread of pid, by thread id, with the thread's name.
std::map<std::string, std::pair<std::string, long>> ContextSwitches(pid_t pid)
{
    std::map<std::string, std::pair<std::string, long>> out;
    std::error_code ec;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream status(task.path() / "status");
        std::string line, name;
        long total = 0;
        while (std::getline(status, line)) {
            if (line.starts_with("Name:"))
                name = line.substr(line.find_first_not_of(" \t", 5));
            else if (line.find("ctxt_switches:") != std::string::npos)
                total += std::atol(line.c_str() + line.find(':') + 1);
        }
        out[task.path().filename().string()] = {name, total};
    }
    return out;
}

void Sleep(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void ReportIdle(pid_t pid, double seconds)
{
    Sleep(1.0);  // let the first paint and the start-up's own work settle
    const auto before = ContextSwitches(pid);
    Sleep(seconds);
    const auto after = ContextSwitches(pid);
    long total = 0;
    std::string threads;
    for (const auto& [tid, entry] : after) {
        const auto it = before.find(tid);
        const long n = entry.second - (it == before.end() ? 0 : it->second.second);
        total += n;
        if (n != 0)
            threads += entry.first + ":" + std::to_string(n) + " ";
    }
    std::printf("idle_ctxt %ld\nidle_threads %s\n", total, threads.empty() ? "-" : threads.c_str());
}

long EndAndMeasure(pid_t pid)
{
    kill(pid, SIGTERM);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    for (;;) {
        int status = 0;
        rusage usage{};
        const pid_t r = wait4(pid, &status, WNOHANG, &usage);
        if (r == pid)
            return usage.ru_maxrss;
        if (r < 0)
            return -1;
        if (Clock::now() > deadline)
            kill(pid, SIGKILL);
        Sleep(0.01);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr, "usage: map_watch [--idle S] [--linger S] TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    Display display;
    if (!display.WatchRoot()) {
        std::fprintf(stderr, "map_watch: cannot watch the X display\n");
        return 1;
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(o.argv[0], o.argv);
        _exit(127);
    }
    if (pid < 0)
        return 1;
    const auto running = [pid] { return waitpid(pid, nullptr, WNOHANG) == 0; };
    if (!display.WaitForTitle(o.title, start + std::chrono::seconds(30), running)) {
        std::fprintf(stderr, "map_watch: no window \"%s\"\n", o.title.c_str());
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    const auto mapped = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    std::printf("mapped_us %lld\n", static_cast<long long>(mapped.count()));
    if (o.idleSeconds > 0)
        ReportIdle(pid, o.idleSeconds);
    Sleep(o.lingerSeconds);
    std::printf("maxrss_kb %ld\n", EndAndMeasure(pid));
    return 0;
}
