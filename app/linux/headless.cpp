#include "app/linux/headless.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTextStream>
#include <QTimer>

#include <tuple>

#include "core/kam_session.h"
#include "core/settings_table.h"
#include "platform/posix/comm_termios.h"
#include "control/dbus/bus_end.h"
#include "control/dbus/control_client.h"
#include "control/dbus/control_service.h"
#include "control/exit_status.h"
#include "control/dbus/qt_text.h"
#include "control/session_control.h"
#include "control/session_run.h"
#include "words/link_text.h"
#include "watch/linux/link_watch.h"
#include "watch/linux/session_end.h"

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
          m_watch(m_session),
          m_control(m_session, *this),
          m_service(m_control, bus),
          m_run(m_session, m_service),
          m_end([] { QCoreApplication::quit(); }),
          m_busEnd(bus, [this] { BusGone(); }),
          m_settings(LoadAllSettings(profile))
    {
        m_session.AddObserver(*this);
    }

    ~Headless() override
    {
        tarvik::ui::SessionEnd::SetLastWords({});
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
        tarvik::ui::SessionEnd::SetLastWords([this] { End(); });
        m_run.Open(m_settings);
        Report();
        m_run.Serve();
        QCoreApplication::exec();
        End();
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

    void End()
    {
        tarvik::ui::SessionEnd::SetLastWords({});
        // A window takes the KAM over as it is: it must not get the restore pair between.
        m_run.Finish(!m_yielded);
        if (m_yielded)
            Say(QCoreApplication::translate("Headless", "a window takes the KAM over; this copy ends"));
        m_session.Close();
    }

    // One line for each change of what the link is, so the journal tells the story of the
    // port: opened, refused, gone, back. A switch that changes nothing says nothing.
    void Report()
    {
        const LinkState& link = m_session.View().link;
        const auto now = std::tie(link.kind, link.problem, link.device);
        if (m_reported && now == std::tie(m_last.kind, m_last.problem, m_last.device))
            return;
        m_reported = true;
        m_last = link;
        Say(QStringLiteral("link: ") + QString::fromStdString(LinkStateText(link)));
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
    tarvik::ui::LinkWatch m_watch;
    SessionControl m_control;
    ControlService m_service;
    SessionRun m_run;
    tarvik::ui::SessionEnd m_end;
    BusEnd m_busEnd;
    Settings m_settings;
    LinkState m_last;
    bool m_reported = false;
    bool m_yielded = false;
    bool m_busGone = false;
};

}  // namespace

int RunHeadless(Profile& profile)
{
    if (!FindSessionBus()) {
        Say(QCoreApplication::translate("Headless",
                                        "--headless needs a session bus (DBUS_SESSION_BUS_ADDRESS is not set and "
                                        "there is no $XDG_RUNTIME_DIR/bus): without one it has nothing to serve"));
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
