// ui_bench latency RUNS | sheet RUNS
//
// The program's real main window, in this process on the offscreen platform, against a
// simulated KAM on a pseudo-terminal, in a scratch configuration directory of its own.
//
// latency: from a click on the first radio button to the simulated KAM reading the end
//   of the "SPACE" line, against a shell one-liner writing the same two lines to the same
//   terminal (half of its runs before the window exists, half after it is gone, since
//   the window holds the port exclusively).
// sheet: from a click on the settings sheet's OK to the port reopened after every setting
//   was written (and to the handler's return), first with a profile that lacks the
//   settings (every key written), then with one that holds them already; against one
//   durable write of the same bytes, the least any save can take.
//
// Prints "name median-microseconds" lines.

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "bench/bench_stats.h"
#include "core/settings_table.h"
#include "platform/atomic_file.h"
#include "platform/posix/comm_termios.h"
#include "res/resource_ids.h"
#include "tools/kamsim/kam_sim.h"
#include "gui/main_dlg.h"
#include "gui/framework/qt/handles.h"

extern char** environ;

namespace {

namespace ids = tarvik::res::main_dlg;
using tarvik::bench::Clock;
using tarvik::bench::Microseconds;
using tarvik::bench::Report;

// When each "SPACE" line reached the simulated KAM, stamped on its own thread as the
// line's carriage return was read.
class SpaceArrivals {
public:
    void OnLine(const std::string& line)
    {
        if (!line.starts_with("SPACE"))
            return;
        std::lock_guard lock(m_mutex);
        m_times.push_back(Clock::now());
        m_changed.notify_all();
    }
    int Count()
    {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(m_times.size());
    }
    // The arrival of the n-th line (1-based); waits for it, at most a few seconds.
    bool WaitFor(int n, Clock::time_point& at)
    {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, std::chrono::seconds(10),
                                [&] { return static_cast<int>(m_times.size()) >= n; }))
            return false;
        at = m_times[static_cast<size_t>(n - 1)];
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Clock::time_point> m_times;
};

// The program's own termios functions, with the moment each call returned: after the
// sheet's OK the last call is the end of the port's reopening.
class StampedComm final : public tarvik::platform::CommApi {
public:
    explicit StampedComm(tarvik::platform::DeviceResolver resolve) : m_comm(std::move(resolve)) {}
    Clock::time_point LastReturn() const { return m_last; }

    tarvik::platform::CommHandle Open(std::string_view deviceName) override { return Stamp(m_comm.Open(deviceName)); }
    bool GetState(tarvik::platform::CommHandle h, tarvik::platform::LineState& state) override
    {
        return Stamp(m_comm.GetState(h, state));
    }
    bool BuildState(std::string_view mode, tarvik::platform::LineState& state) override
    {
        return Stamp(m_comm.BuildState(mode, state));
    }
    bool SetState(tarvik::platform::CommHandle h, const tarvik::platform::LineState& state) override
    {
        return Stamp(m_comm.SetState(h, state));
    }
    bool Purge(tarvik::platform::CommHandle h, uint32_t flags) override { return Stamp(m_comm.Purge(h, flags)); }
    bool SetTimeouts(tarvik::platform::CommHandle h, const tarvik::platform::CommTimeouts& timeouts) override
    {
        return Stamp(m_comm.SetTimeouts(h, timeouts));
    }
    bool Write(tarvik::platform::CommHandle h, const char* data, size_t size, size_t& written) override
    {
        return Stamp(m_comm.Write(h, data, size, written));
    }
    bool WaitWritable(tarvik::platform::CommHandle h, int timeoutMs) override
    {
        return Stamp(m_comm.WaitWritable(h, timeoutMs));
    }
    bool Read(tarvik::platform::CommHandle h, char* data, size_t size, size_t& got) override
    {
        return Stamp(m_comm.Read(h, data, size, got));
    }
    size_t OutputPending(tarvik::platform::CommHandle h) override { return Stamp(m_comm.OutputPending(h)); }
    bool Close(tarvik::platform::CommHandle h) override { return Stamp(m_comm.Close(h)); }
    const tarvik::platform::PortError& LastError() const override { return m_comm.LastError(); }

private:
    template <typename T>
    T Stamp(T result)
    {
        m_last = Clock::now();
        return result;
    }

    tarvik::platform::TermiosComm m_comm;
    Clock::time_point m_last{};
};

struct Bench {
    std::string dir;
    std::string link;
    std::string profilePath;
    tarvik::kamsim::KamSim kam;
    SpaceArrivals spaces;
    bool failed = false;

    void Fail(const char* what)
    {
        if (!failed)
            std::fprintf(stderr, "ui_bench: %s\n", what);
        failed = true;
    }
};

// Runs body inside the main window's modal run, then closes the window.
void WithMainWindow(Bench& b, const std::function<void(CMainDlg&, const StampedComm&)>& body)
{
    const int before = b.spaces.Count();
    StampedComm comm(tarvik::DeviceResolverFor(AfxGetApp()->GetProfile()));
    CMainDlg dlg(comm);
    QTimer::singleShot(0, [&] {
        body(dlg, comm);
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    // The restore pair goes out as the window closes; let it arrive before going on.
    Clock::time_point at;
    if (!b.spaces.WaitFor(b.spaces.Count() > before ? b.spaces.Count() : before + 1, at))
        b.Fail("the restore pair did not arrive");
}

void ShellRuns(Bench& b, int runs, std::vector<double>& samples)
{
    const std::string command = "printf 'MARK 0100\\rSPACE 3000\\r' > " + b.kam.TerminalPath();
    char sh[] = "sh", dashC[] = "-c";
    std::vector<char> cmd(command.begin(), command.end());
    cmd.push_back('\0');
    char* argv[] = {sh, dashC, cmd.data(), nullptr};
    for (int i = 0; i < runs && !b.failed; ++i) {
        const int n = b.spaces.Count();
        pid_t pid = 0;
        const Clock::time_point start = Clock::now();
        if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0)
            return b.Fail("cannot run /bin/sh");
        Clock::time_point at;
        if (!b.spaces.WaitFor(n + 1, at))
            b.Fail("the shell's lines did not arrive");
        waitpid(pid, nullptr, 0);
        samples.push_back(Microseconds(at - start));
    }
}

void ClickRuns(Bench& b, CMainDlg& dlg, int runs, std::vector<double>& samples)
{
    for (int i = 0; i < runs && !b.failed; ++i) {
        // Alternate with the second button, so every measured click changes the selection.
        QWidget* wide = tarvik::fw::qt::WidgetOf(*dlg.GetDlgItem(ids::kFilter[0]));
        QWidget* sync = tarvik::fw::qt::WidgetOf(*dlg.GetDlgItem(ids::kFilter[1]));
        // The second button's own lines must be in before the timed click starts.
        const int n = b.spaces.Count() + 1;
        QTest::mouseClick(sync, Qt::LeftButton);
        Clock::time_point synced;
        if (!b.spaces.WaitFor(n, synced))
            return b.Fail("a click's lines did not arrive");
        // A button acts when it is released: the press only arms it, and costs Qt's own
        // delivery of one event, which is left out of the figure.
        QTest::mousePress(wide, Qt::LeftButton);
        QApplication::processEvents();
        const Clock::time_point start = Clock::now();
        QTest::mouseRelease(wide, Qt::LeftButton);
        Clock::time_point at;
        if (!b.spaces.WaitFor(n + 1, at))
            return b.Fail("a click's lines did not arrive");
        samples.push_back(Microseconds(at - start));
    }
}

void RunLatency(Bench& b, int runs)
{
    std::vector<double> shell, click;
    ShellRuns(b, runs / 2, shell);
    WithMainWindow(b, [&](CMainDlg& dlg, const StampedComm&) { ClickRuns(b, dlg, runs, click); });
    ShellRuns(b, runs - runs / 2, shell);
    Report("switch_click_us", click);
    Report("switch_shell_us", shell);
}

QPushButton* SheetButton(const QString& text)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Settings"))
            for (QPushButton* button : w->findChildren<QPushButton*>())
                if (button->text() == text)
                    return button;
    return nullptr;
}

// Opens the sheet and, as soon as it is up, runs act; then closes the sheet with Cancel
// unless act closed it.
void WithSheet(CMainDlg& dlg, const std::function<void()>& act)
{
    std::function<void()> once = [&] {
        if (!SheetButton(QStringLiteral("OK"))) {
            QTimer::singleShot(1, once);  // not shown yet
            return;
        }
        act();
        if (QPushButton* cancel = SheetButton(QStringLiteral("Cancel")))
            QTest::mouseClick(cancel, Qt::LeftButton);
    };
    QTimer::singleShot(0, once);
    dlg.SendCommand(ids::kProperties);
}

// A click on the sheet's OK, timed to the port reopened (the last comm call the handler
// makes) and to the handler's return, when the sheet's widgets are gone too.
struct Confirmed {
    double reopenedUs = 0;
    double returnedUs = 0;
};

Confirmed ConfirmSheet(Bench& b, CMainDlg& dlg, const StampedComm& comm)
{
    Clock::time_point start{};
    WithSheet(dlg, [&] {
        start = Clock::now();
        QTest::mouseClick(SheetButton(QStringLiteral("OK")), Qt::LeftButton);
    });
    const Clock::time_point done = Clock::now();
    if (start == Clock::time_point{} || comm.LastReturn() < start ||
        dlg.Session().Link().kind == tarvik::LinkState::Kind::Closed) {
        b.Fail("the settings sheet did not open, or the port was not reopened");
        return {};
    }
    return {Microseconds(comm.LastReturn() - start), Microseconds(done - start)};
}

// The link back: the KAM goes away under the window (a hang-up) and comes back on the same
// link; from its link being there again to the shown preset's "SPACE" line reaching it.
void RunReappear(Bench& b, int runs)
{
    std::vector<double> samples;
    tarvik::kamsim::KamSimOptions options;
    options.onLine = [&b](const std::string& line) { b.spaces.OnLine(line); };
    WithMainWindow(b, [&](CMainDlg& dlg, const StampedComm&) {
        QTest::mouseClick(tarvik::fw::qt::WidgetOf(*dlg.GetDlgItem(ids::kFilter[1])), Qt::LeftButton);
        for (int i = 0; i < runs && !b.failed; ++i) {
            b.kam.Stop();
            if (!QTest::qWaitFor([&] { return !dlg.Session().Link().device.empty() &&
                                              dlg.Session().Link().kind == tarvik::LinkState::Kind::Closed; }))
                return b.Fail("the hang-up was not seen");
            const int n = b.spaces.Count();
            if (!b.kam.Start(b.link, options))
                return b.Fail("cannot start the simulated KAM again");
            const Clock::time_point start = Clock::now();
            if (!QTest::qWaitFor([&] { return b.spaces.Count() > n; }, 5000))
                return b.Fail("the shown preset did not reach the KAM that came back");
            Clock::time_point at;
            b.spaces.WaitFor(n + 1, at);
            samples.push_back(Microseconds(at - start));
        }
    });
    Report("reappear_us", samples);
}

// A click while the KAM holds the line off (Xon/Xoff): from the click until the window
// handles events again.
void RunStall(Bench& b, int runs)
{
    std::vector<double> samples;
    AfxGetApp()->WriteProfileInt("Serial", "Handshake", 0);
    tarvik::kamsim::KamSimOptions options;
    options.onLine = [&b](const std::string& line) { b.spaces.OnLine(line); };
    options.stallAfter = 2;
    options.xoff = true;
    for (int i = 0; i < runs && !b.failed; ++i) {
        b.kam.Stop();
        if (!b.kam.Start(b.link, options))
            return b.Fail("cannot start the simulated KAM again");
        const int before = b.spaces.Count();
        tarvik::platform::TermiosComm comm(tarvik::DeviceResolverFor(AfxGetApp()->GetProfile()));
        CMainDlg dlg(comm);
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(tarvik::fw::qt::WidgetOf(*dlg.GetDlgItem(ids::kFilter[0])), Qt::LeftButton);
            if (!QTest::qWaitFor([&] { return b.spaces.Count() > before; }, 5000))
                b.Fail("the first selection did not arrive");
            const Clock::time_point start = Clock::now();
            QTest::mouseClick(tarvik::fw::qt::WidgetOf(*dlg.GetDlgItem(ids::kFilter[1])), Qt::LeftButton);
            QApplication::processEvents();
            samples.push_back(Microseconds(Clock::now() - start));
            dlg.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
    }
    AfxGetApp()->WriteProfileInt("Serial", "Handshake", 1);
    b.kam.Stop();
    tarvik::kamsim::KamSimOptions plain;
    plain.onLine = options.onLine;
    b.kam.Start(b.link, plain);
    Report("stall_click_us", samples);
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The floor is one durable write of the very bytes the OK stored, made where the OK would
// be clicked, with the sheet up and as long after the profile's reset. How long a write
// takes depends on how long the machine was idle before it (one right after another is
// several times faster than one after a pause of a few milliseconds), so a write timed at
// any other moment would not meet the disk in the same state.
void RunSheet(Bench& b, int runs)
{
    const std::string bare = "[Devices]\nCOM1=" + b.link + "\n";
    std::vector<double> written, writtenReturned, unchanged, rewrite;
    WithMainWindow(b, [&](CMainDlg& dlg, const StampedComm& comm) {
        for (int i = 0; i < runs && !b.failed; ++i) {
            // Outside the timing: a profile without the settings, so OK writes every key.
            if (!tarvik::platform::ReplaceFile(b.profilePath, bare, -1).ok)
                return b.Fail("cannot reset the profile");
            const Confirmed confirmed = ConfirmSheet(b, dlg, comm);
            written.push_back(confirmed.reopenedUs);
            writtenReturned.push_back(confirmed.returnedUs);
            const std::string stored = ReadAll(b.profilePath);
            if (!tarvik::platform::ReplaceFile(b.profilePath, bare, -1).ok)
                return b.Fail("cannot reset the profile");
            WithSheet(dlg, [&] {
                const Clock::time_point start = Clock::now();
                if (!tarvik::platform::ReplaceFile(b.profilePath, stored, -1).ok)
                    b.Fail("cannot rewrite the profile");
                rewrite.push_back(Microseconds(Clock::now() - start));
            });
        }
        for (int i = 0; i < runs && !b.failed; ++i)
            unchanged.push_back(ConfirmSheet(b, dlg, comm).reopenedUs);
    });
    Report("sheet_all_keys_us", written);
    Report("sheet_all_keys_returned_us", writtenReturned);
    Report("sheet_unchanged_us", unchanged);
    Report("durable_rewrite_us", rewrite);
}

// The sheet's OK with a 100 MB profile (hand-kept notes after the mapping): from the click on
// OK until the window handles events again, which includes rewriting the whole file.
void RunBigSheet(Bench& b, int runs)
{
    std::string big = "[Devices]\nCOM1=" + b.link + "\n";
    const std::string note = "; a note kept by hand in the profile, one of very many of its kind\n";
    while (big.size() < 100u * 1024 * 1024)
        big += note;
    std::vector<double> samples;
    WithMainWindow(b, [&](CMainDlg& dlg, const StampedComm& comm) {
        for (int i = 0; i < runs && !b.failed; ++i) {
            if (!tarvik::platform::ReplaceFile(b.profilePath, big, -1).ok)
                return b.Fail("cannot write the large profile");
            samples.push_back(ConfirmSheet(b, dlg, comm).returnedUs);
        }
    });
    Report("sheet_100mb_us", samples);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc == 3 ? argv[1] : "";
    const int runs = argc == 3 ? std::atoi(argv[2]) : 0;
    if ((mode != "latency" && mode != "sheet" && mode != "bigsheet" && mode != "reappear" && mode != "stall") ||
        runs < 1) {
        std::fprintf(stderr, "usage: ui_bench latency|sheet|bigsheet|reappear|stall RUNS\n");
        return 2;
    }
    Bench b;
    std::string tmpl = std::filesystem::temp_directory_path() / "tarvik-bench.XXXXXX";
    if (!mkdtemp(tmpl.data()))
        return 1;
    b.dir = tmpl;
    b.link = b.dir + "/kam";
    b.profilePath = b.dir + "/config/tarvik/tarvik.INI";
    // Never the user's settings, and never a real screen.
    setenv("XDG_CONFIG_HOME", (b.dir + "/config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    tarvik::kamsim::KamSimOptions options;
    options.onLine = [&b](const std::string& line) { b.spaces.OnLine(line); };
    // For the click's latency the KAM only listens: its echo of one line would otherwise
    // delay its reading of the next, and count against the program.
    options.silent = mode == "latency";
    if (!b.kam.Start(b.link, options)) {
        std::fprintf(stderr, "ui_bench: cannot start the simulated KAM: %s\n",
                     std::strerror(b.kam.LastErrno()));
        return 1;
    }
    int status = 0;
    {
        QApplication qapp(argc, argv);
        CWinApp app("tarvik");
        app.WriteProfileString("Devices", "COM1", b.link);
        if (mode == "latency")
            RunLatency(b, runs);
        else if (mode == "reappear")
            RunReappear(b, runs);
        else if (mode == "stall")
            RunStall(b, runs);
        else if (mode == "bigsheet")
            RunBigSheet(b, runs);
        else
            RunSheet(b, runs);
        status = b.failed ? 1 : 0;
    }
    b.kam.Stop();
    std::filesystem::remove_all(b.dir);
    return status;
}
