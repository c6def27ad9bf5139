#include "app/linux/headless.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTextStream>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <memory>
#include <tuple>

#include "core/kam_session.h"
#include "core/settings_table.h"
#include "platform/posix/comm_termios.h"
#include "control/linux/bus_end.h"
#include "control/linux/control_client.h"
#include "control/linux/control_service.h"
#include "control/exit_status.h"
#include "control/linux/qt_text.h"
#include "control/linux/switch_replies.h"
#include "control/session_control.h"
#include "control/session_run.h"
#include "words/link_text.h"
#include "watch/link_watch.h"
#include "watch/session_end.h"

namespace tarvik::control {

namespace {

void Say(const QString& line)
{
    QTextStream(stderr) << "tarvik: " << Printable(line) << Qt::endl;
}

class Headless : private ControlledWindow, private SessionObserver {
public:
    Headless(Profile& profile, const QDBusConnection& bus)
        : m_comm(DeviceResolverFor(profile)),
          m_session(m_comm),
          m_watch(watch::NewLinkWatch(m_session)),
          m_control(m_session, *this),
          m_service(m_control, bus),
          m_run(m_session, m_service),
          m_end(watch::NewSessionEndWatch([] { QCoreApplication::quit(); })),
          m_busEnd(bus, [this] { BusGone(); }),
          m_settings(LoadAllSettings(profile))
    {
        m_session.AddObserver(*this);
    }

    ~Headless() override
    {
        watch::SetLastWords({});
        m_session.RemoveObserver(*this);
        m_session.Close();
    }

    int Run()
    {
        switch (m_service.Register()) {
        case ControlService::Claim::Serving:
            break;
        case ControlService::Claim::Taken:
            Say(QCoreApplication::translate("Headless", "another copy already runs in this session; this one ends"));
            return kExitRefused;
        case ControlService::Claim::Failed:
            Say(QCoreApplication::translate("Headless", "cannot offer the KAM session on the session bus"));
            return kExitNoBus;
        }
        // From here on every way out passes through the restore pair.
        watch::SetLastWords([this] { End(false); });
        m_run.Open(m_settings);
        m_opened = true;
        Report();
        m_run.Serve();
        QCoreApplication::exec();
        End(true);
        return kExitOk;
    }

private:
    // Nothing can reach this copy any more, and whoever started it has gone with the
    // session: it ends as --quit would, so the next session finds the port free.
    void BusGone()
    {
        if (m_busGone)
            return;
        m_busGone = true;
        Say(QCoreApplication::translate("Headless", "the session bus has gone; this copy ends"));
        Quit();
    }

    // awaitAnswer: the event loop may still run, so the KAM's answer to the restore pair
    // can be waited for (not so on the way out through exit()).
    void End(bool awaitAnswer)
    {
        watch::SetLastWords({});
        m_ending = true;
        // A window takes the KAM over as it is: it must not get the restore pair between.
        const bool sent = m_run.Finish(!m_yielded);
        if (m_yielded)
            Say(QCoreApplication::translate("Headless", "a window takes the KAM over; this copy ends"));
        else if (sent)
            ReportRestore(awaitAnswer);
        m_session.Close();
    }

    // The end's last line: what became of the restore pair, once the KAM answered it or
    // the time for an answer is up.
    void ReportRestore(bool awaitAnswer)
    {
        if (const std::string failure = m_run.RestoreFailure(); !failure.empty()) {
            Say(QString::fromStdString(failure));
            return;
        }
        if (awaitAnswer && m_session.View().link.kind == LinkState::Kind::Sent) {
            QEventLoop loop;
            m_answered = [&loop] { loop.quit(); };
            // The link says "no answer" itself once the bound has passed; this is only a guard.
            QTimer::singleShot(2 * KamLink::kAnswerBound, &loop, &QEventLoop::quit);
            loop.exec();
            m_answered = nullptr;
        }
        Say(QCoreApplication::translate("Headless", "restore pair: %1")
                .arg(QString::fromStdString(LinkStateText(m_session.View().link))));
    }

    // One line for each change of what the link is, so the journal tells the story of the
    // port: opened, refused, gone, back. A switch that changes nothing says nothing.
    void Report()
    {
        const LinkState& link = m_session.View().link;
        // Before the opening the link has nothing to tell.
        if (!m_opened)
            return;
        if (m_ending) {
            if (m_answered && link.kind != LinkState::Kind::Sent)
                m_answered();
            return;
        }
        // A switch reads "sent" only until the KAM answers, or the link says it did not.
        if (link.kind != LinkState::Kind::Sent)
            Log(link);
    }

    void Log(const LinkState& link)
    {
        const auto now = std::tie(link.kind, link.problem, link.device);
        if (m_reported && now == std::tie(m_last.kind, m_last.problem, m_last.device))
            return;
        // Down, after it had worked, and working now: the device came back (or became free).
        const bool again = m_wasUp && Down(m_last) && !Down(link);
        m_wasUp = m_wasUp || !Down(link);
        m_reported = true;
        m_last = link;
        const QString text = QString::fromStdString(LinkStateText(link));
        Say(QStringLiteral("link: ") +
            (again ? QCoreApplication::translate("Headless", "opened again: %1").arg(text) : text));
    }

    // The port is closed: it never opened, or went, or the last switch found it gone.
    static bool Down(const LinkState& link)
    {
        return link.kind == LinkState::Kind::Closed ||
               (link.kind == LinkState::Kind::NotSent && link.problem != LinkProblem::NotAcceptingData);
    }

    void SessionChanged(const SessionView& view, const SessionChange& change) override
    {
        Report();
        m_service.Changed(view, change);
    }
    bool SheetOpen() const override { return false; }
    bool BoxOpen() const override { return false; }
    bool Raise() override { return false; }
    void Quit() override { QTimer::singleShot(0, [] { QCoreApplication::quit(); }); }
    bool YieldToWindow() override
    {
        m_yielded = true;
        Quit();
        return true;
    }

    platform::TermiosComm m_comm;
    KamSession m_session;
    std::unique_ptr<LinkWatcher> m_watch;
    SessionControl m_control;
    ControlService m_service;
    SessionRun m_run;
    std::unique_ptr<watch::SessionEndWatcher> m_end;
    BusEnd m_busEnd;
    Settings m_settings;
    LinkState m_last;
    bool m_reported = false;
    bool m_yielded = false;
    bool m_busGone = false;
    bool m_opened = false;
    bool m_wasUp = false;
    bool m_ending = false;
    std::function<void()> m_answered;  // while the end waits for the restore pair's answer
};

}  // namespace

int RunHeadless(Profile& profile)
{
    if (!FindSessionBus()) {
        Say(QCoreApplication::translate("Headless",
                                        "--headless needs a session bus (DBUS_SESSION_BUS_ADDRESS is not set and "
                                        "there is no %1): without one it has nothing to serve")
                .arg(SessionBusSocket()));
        return kExitNoBus;
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Say(QCoreApplication::translate("Headless", "--headless needs a session bus, and this one cannot be used (%1)")
                .arg(bus.lastError().message()));
        return kExitNoBus;
    }
    Headless headless(profile, bus);
    return headless.Run();
}

}  // namespace tarvik::control
