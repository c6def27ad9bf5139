#include "app/linux/start_copy.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <cstring>
#include <memory>
#include <string>

#include "platform/app_paths.h"
#include "control/linux/bus_names.h"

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

// What a copy may write before it is on the bus is a line or two; a copy that talks for
// its whole life must not fill memory, so the file does not grow past this (later writes
// fail, as on a full disk).
constexpr off_t kLogBytes = 64 * 1024;

int CopyLog()
{
    const int fd = memfd_create("tarvik-copy-stderr", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return -1;
    if (ftruncate(fd, kLogBytes) != 0 || fcntl(fd, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// What the copy last said of itself (from its last "tarvik: " line on, in one line), or how
// it ended.
QString EndOf(int log, int status)
{
    std::string text(kLogBytes, '\0');
    const ssize_t n = log >= 0 ? pread(log, text.data(), text.size(), 0) : -1;
    text.resize(n > 0 ? std::strlen(text.c_str()) : 0);
    const size_t own = text.rfind("tarvik: ");
    if (own != std::string::npos && (own == 0 || text[own - 1] == '\n'))
        text.erase(0, own + std::strlen("tarvik: "));
    const QString said = QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())).simplified();
    if (!said.isEmpty())
        return said;
    if (WIFSIGNALED(status))
        return QCoreApplication::translate("StartCopy", "killed by signal %1").arg(WTERMSIG(status));
    return QCoreApplication::translate("StartCopy", "exit status %1").arg(WEXITSTATUS(status));
}

bool SpawnDetached(StartedCopy& copy, QString& why)
{
    const std::string program = platform::ExecutablePath();
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    copy.log = CopyLog();
    for (int fd = 0; fd <= 2; ++fd)
        if (fd == 2 && copy.log >= 0)
            posix_spawn_file_actions_adddup2(&actions, copy.log, fd);
        else
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    CloseInheritedFiles(actions);
    // Nor the caller's directory: a copy that outlives it must not keep its file system busy.
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    copy.pid = error == 0 ? pid : -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        why = QCoreApplication::translate("StartCopy", "cannot start %1: %2")
                  .arg(QString::fromStdString(program), QString::fromLocal8Bit(std::strerror(error)));
    return error == 0;
}

}  // namespace

StartedCopy::~StartedCopy()
{
    if (log >= 0)
        close(log);
}

bool StartCopy(const QDBusConnection& bus, StartedCopy& copy, QString& why)
{
    return StartThroughUserManager(bus) || SpawnDetached(copy, why);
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

Arrival WaitForStartedCopy(const QDBusConnection& connection, StartedCopy& copy, QString& why, int timeoutMs)
{
    const QString name = QString::fromLatin1(kService);
    const auto there = [&] { return connection.interface()->isServiceRegistered(name).value(); };
    int status = 0;
    bool gone = false;
    const auto ended = [&] {
        return gone = gone || (copy.pid > 0 && waitpid(copy.pid, &status, WNOHANG) == copy.pid);
    };
    QEventLoop loop;
    QDBusServiceWatcher watcher(name, connection, QDBusServiceWatcher::WatchForOwnerChange);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceOwnerChanged, &loop, [&] {
        if (there())
            loop.quit();
    });
    // The process's own descriptor becomes readable when it ends: nothing polls for it.
    const int process = copy.pid > 0 ? static_cast<int>(syscall(SYS_pidfd_open, copy.pid, 0)) : -1;
    std::unique_ptr<QSocketNotifier> end;
    if (process >= 0) {
        end = std::make_unique<QSocketNotifier>(process, QSocketNotifier::Read);
        QObject::connect(end.get(), &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    }
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // Asked after the watches are in place, so a change meanwhile is not missed.
    if (!there() && !ended())
        loop.exec();
    end.reset();
    if (process >= 0)
        close(process);
    if (there())
        return Arrival::OnBus;
    if (ended()) {
        why = EndOf(copy.log, status);
        return Arrival::Ended;
    }
    return Arrival::TimedOut;
}

}  // namespace tarvik::control
