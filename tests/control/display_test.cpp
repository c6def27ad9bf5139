// Whether a window could open, asked before the toolkit that would abort without one.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>

#include "app/linux/display.h"

namespace tarvik::control {
namespace {

// Sets the display variables for one check and puts them back after it.
class DisplayEnvironment : public testing::Test {
protected:
    void SetUp() override
    {
        // Only variables that are set are saved, so a name missing from m_saved means "was not
        // set", which TearDown relies on.
        for (const char* name : kNames)
            if (qEnvironmentVariableIsSet(name))
                m_saved[name] = qgetenv(name);
    }
    void TearDown() override
    {
        // A variable that was not set is removed again, not set to an empty text, because the two
        // are different states to a program that asks.
        for (const char* name : kNames)
            if (auto it = m_saved.find(name); it != m_saved.end())
                qputenv(name, it->second);
            else
                qunsetenv(name);
    }
    static void Set(std::map<const char*, std::optional<QByteArray>> values)
    {
        // All four are cleared first, so the given values are the whole display environment of the
        // check and nothing of the user's own desktop shows through. A nullopt value leaves its
        // variable unset.
        for (const char* name : kNames)
            qunsetenv(name);
        for (const auto& [name, value] : values)
            if (value)
                qputenv(name, *value);
    }
    // A socket listening at path, as a compositor's.
    static int Listen(const QString& path)
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toLocal8Bit();
        // The copy leaves out the terminating zero; the zeroed address already holds it.
        std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
        EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // No accept is needed: the kernel completes a connection to a listening Unix socket from
        // the backlog, so the check can run on this same thread. The socket has to stay open until
        // then; the caller closes it.
        EXPECT_EQ(listen(fd, 1), 0);
        return fd;
    }

    static constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    // The keys compare as pointers, which works because saving and restoring both walk kNames.
    std::map<const char*, QByteArray> m_saved;
};

TEST_F(DisplayEnvironment, APlatformOfItsOwnNeedsNoDisplay)
{
    Set({{"QT_QPA_PLATFORM", "offscreen"}});
    QString why;
    EXPECT_TRUE(DisplayReachable(why));
}

TEST_F(DisplayEnvironment, NoDisplayNamedOrNoneListeningIsSaidApart)
{
    QString why;
    Set({});
    EXPECT_FALSE(DisplayReachable(why));
    EXPECT_TRUE(why.contains(QStringLiteral("DISPLAY and WAYLAND_DISPLAY are not set"))) << why.toStdString();

    QTemporaryDir runtime;
    // The runtime directory is new and empty, so the compositor is named but no socket is there to
    // answer.
    Set({{"DISPLAY", ":32767"}, {"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()}});
    EXPECT_FALSE(DisplayReachable(why));
    EXPECT_TRUE(why.contains(QStringLiteral("cannot be reached (DISPLAY=:32767"))) << why.toStdString();
    // Asked for X only, a compositor does not count.
    const int fd = Listen(runtime.filePath(QStringLiteral("wayland-9")));
    Set({{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()}});
    EXPECT_FALSE(DisplayReachable(why));
    // The same socket counts once the platform is left open, which shows that the refusal before
    // came from asking for xcb and not from the socket.
    Set({{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()}});
    EXPECT_TRUE(DisplayReachable(why));
    close(fd);
}

}  // namespace
}  // namespace tarvik::control
