/*
 * Answers whether a window could open by making real connections to the display servers the
 * environment names, and closing each at once without sending anything. DisplayReachable reads the
 * platform choice and decides which probes apply. The Wayland and X probes turn their variables
 * into a socket path or a host and port, which the two connect helpers then try. No state is kept,
 * so each call reads the environment afresh.
 */
#include "app/linux/display.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <cstddef>
#include <cstring>
#include <string>

#include "control/linux/qt_text.h"

namespace tarvik::control {

namespace {

// A stream socket of the user's that accepts a connection: the path, or with abstract
// set, the same name in the abstract namespace (where X servers listen too).
bool Accepts(const std::string& path, bool abstract)
{
    // Zeroing matters twice: it supplies the leading zero byte that marks an abstract name, and
    // the terminator after a copied path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    // Refusing equality too keeps one byte free for the path's terminator.
    if (path.size() + offset >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A path counts its terminating zero; an abstract name is its bytes alone.
    const size_t used = offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1);
    // For "/tmp/.X11-unix/X0" (17 bytes) both forms add one byte to the name: the leading zero or
    // the terminating one.
    const auto length = static_cast<socklen_t>(used);
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    return ok;
}

bool AcceptsTcp(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    bool ok = false;
    // A host may resolve to several addresses, and the first that accepts settles it; one that
    // fails just moves on to the next.
    for (addrinfo* a = found; a && !ok; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        ok = connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        close(fd);
    }
    freeaddrinfo(found);
    return ok;
}

bool WaylandReachable()
{
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty())
        return false;
    const QString path =
        QDir::isAbsolutePath(name) ? name : QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(name);
    return Accepts(path.toStdString(), false);
}

// DISPLAY is [host]:number[.screen]; no host (or "unix") is the local socket.
bool XReachable()
{
    // "localhost:10.0" gives host "localhost" and number 10, hence TCP port 6010; the screen is
    // ignored. An unset DISPLAY does not match.
    static const QRegularExpression form(QStringLiteral("^([^:]*):(\\d+)(\\.\\d+)?$"));
    const QRegularExpressionMatch match = form.match(qEnvironmentVariable("DISPLAY"));
    if (!match.hasMatch())
        return false;
    const QString host = match.captured(1);
    const int number = match.captured(2).toInt();
    if (host.isEmpty() || host == QLatin1String("unix")) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        return Accepts(socket, true) || Accepts(socket, false);
    }
    return AcceptsTcp(host.toStdString(), 6000 + number);
}

}  // namespace

bool DisplayReachable(QString& why)
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // Prefixes are compared, so "wayland-egl" counts as Wayland too.
    const bool wayland = platform.startsWith(QLatin1String("wayland"));
    const bool x = platform.startsWith(QLatin1String("xcb"));
    // A platform of its own (offscreen, minimal, vnc, ...) draws without a display.
    if (!platform.isEmpty() && !wayland && !x)
        return true;
    // With no platform set both servers are tried, Wayland first; a named platform rules the other
    // one out.
    if ((!x && WaylandReachable()) || (!wayland && XReachable()))
        return true;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        why = QCoreApplication::translate("Display", "no display (DISPLAY and WAYLAND_DISPLAY are not set)");
    else
        why = QCoreApplication::translate("Display", "the display cannot be reached (DISPLAY=%1, WAYLAND_DISPLAY=%2)")
                  .arg(Printable(qEnvironmentVariable("DISPLAY")), Printable(qEnvironmentVariable("WAYLAND_DISPLAY")));
    return false;
}

}  // namespace tarvik::control
