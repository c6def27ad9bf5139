/*
 * Ties a window's session to the session bus, or lets the window run without it. The launch
 * request is stored first; Attach then claims the service name and returns false if another copy
 * took the request over, Start makes the requested switch and opens the service to calls, and
 * session changes are passed on to the service while there is one.
 */
#include "control/linux/window_control.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

#include "control/linux/control_client.h"
#include "control/linux/control_service.h"
#include "control/exit_status.h"
#include "control/linux/qt_text.h"

namespace tarvik::control {

namespace {

// Kept outside WindowControl, so the request can be set before one exists and the status read
// after it is gone.
LaunchRequest g_request;
int g_status = kExitOk;

// The other copy won the name: it gets what this start was asked to do.
int HandOver(const LaunchRequest& request)
{
    const ControlClient client(QDBusConnection::sessionBus());
    SwitchStatus outcome;
    // Presets count from 0 here and from 1 on the bus, so preset 0 is sent as 1; a negative preset
    // only asks for the window to be raised.
    if (request.preset >= 0)
        outcome = SwitchStatusOf(client.Call(QStringLiteral("SelectPreset"), {request.preset + 1}));
    else if (const CallResult raised = client.Call(QStringLiteral("Raise")); raised.outcome != CallResult::Outcome::Ok)
        outcome = {ExitStatusOf(raised.outcome), raised.message};
    if (outcome.status != kExitOk)
        QTextStream(stderr) << "tarvik: " << Printable(outcome.message) << Qt::endl;
    return outcome.status;
}

}  // namespace

WindowControl::WindowControl(KamSession& session, ControlledWindow& window)
    : m_session(session), m_control(session, window)
{
    m_session.AddObserver(*this);
}

WindowControl::~WindowControl()
{
    m_session.RemoveObserver(*this);
}

void WindowControl::SetLaunchRequest(const LaunchRequest& request)
{
    g_request = request;
}

int WindowControl::ExitStatus()
{
    return g_status;
}

bool WindowControl::Attach()
{
    if (!g_request.useBus)
        return true;
    auto service = std::make_unique<ControlService>(m_control, QDBusConnection::sessionBus());
    switch (service->Register()) {
    case ControlService::Claim::Serving:
        m_service = std::move(service);
        return true;
    case ControlService::Claim::Taken:
        // Destroyed before the hand-over, so this copy has left the bus as a service when it calls
        // the other one.
        service.reset();
        g_status = HandOver(g_request);
        return false;
    // Failing to register is not fatal: m_service stays null, which is why its users test it.
    case ControlService::Claim::Failed:
        break;
    }
    QTextStream(stderr) << QCoreApplication::translate("WindowControl",
                                                       "tarvik: cannot offer the window on the session bus; it runs "
                                                       "alone")
                        << Qt::endl;
    return true;
}

void WindowControl::Start()
{
    // Queued, so the window is shown and running when the preset goes out, as after a click.
    QTimer::singleShot(0, &m_context, [this] {
        // The launch preset goes before the service starts, so calls held until then are answered
        // after its switch was made.
        if (g_request.preset >= 0)
            m_control.Switch(SwitchTarget::ForPreset(g_request.preset));
        if (m_service)
            m_service->Start();
    });
}

void WindowControl::End()
{
    if (m_service)
        m_service->End();
}

void WindowControl::SessionChanged(const SessionView& view, const SessionChange& change)
{
    if (m_service)
        m_service->Changed(view, change);
}

std::unique_ptr<WindowHook> NewWindowHook(KamSession& session, ControlledWindow& window)
{
    return std::make_unique<WindowControl>(session, window);
}

}  // namespace tarvik::control
