#include "app/linux/start_copy.h"

#include <fcntl.h>
#include <spawn.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QTimer>

#include <cstring>
#include <string>

#include "platform/app_paths.h"
#include "control/dbus/bus_names.h"

extern char** environ;

namespace tarvik::control {

namespace {

// Nothing the caller left open without close-on-exec reaches the copy: a lock a cron job
// took with flock on a descriptor of its own would be held for as long as the copy runs,
// and a pipe's writing end would keep its reader waiting.
void CloseInheritedFiles(posix_spawn_file_actions_t& actions)
{
    // The C library closes them in the child with close_range where the kernel has it,
    // and otherwise walks /proc/self/fd.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
}

// Where a user manager runs the session, it starts the copy, as the user unit the bus's
// service file names: the same copy a call or systemctl starts, with the unit's journal
// and its stop. False when no user manager is on the bus, or the bus cannot start the
// program (its service file is not installed).
bool StartThroughUserManager(const QDBusConnection& bus)
{
    QDBusConnectionInterface* driver = bus.interface();
    if (!driver->isServiceRegistered(QStringLiteral("org.freedesktop.systemd1")).value())
        return false;
    QDBusMessage start = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                        QStringLiteral("/org/freedesktop/DBus"),
                                                        QStringLiteral("org.freedesktop.DBus"),
                                                        QStringLiteral("StartServiceByName"));
    start << QString::fromLatin1(kService) << 0u;
    return bus.call(start, QDBus::Block, kStartTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

bool StartDetachedCopy(QString& why)
{
    const std::string program = platform::ExecutablePath();
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    CloseInheritedFiles(actions);
    // Nor the caller's directory: a copy that outlives it must not keep its file system busy.
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        why = QCoreApplication::translate("StartCopy", "cannot start %1: %2")
                  .arg(QString::fromStdString(program), QString::fromLocal8Bit(std::strerror(error)));
    return error == 0;
}

}  // namespace

bool StartCopy(const QDBusConnection& bus, QString& why)
{
    return StartThroughUserManager(bus) || StartDetachedCopy(why);
}

bool WaitForCopy(const QDBusConnection& connection, bool running, int timeoutMs)
{
    const QString name = QString::fromLatin1(kService);
    const auto there = [&] { return connection.interface()->isServiceRegistered(name).value() == running; };
    QEventLoop loop;
    QDBusServiceWatcher watcher(name, connection, QDBusServiceWatcher::WatchForOwnerChange);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceOwnerChanged, &loop, [&] {
        if (there())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // Asked after the watch is in place, so a change meanwhile is not missed.
    if (there())
        return true;
    loop.exec();
    return there();
}

}  // namespace tarvik::control
