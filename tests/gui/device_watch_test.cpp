// The device watch on real directories: links coming and going, a directory that appears
// only later, and a burst of changes reported once.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/serial_devices.h"
#include "watch/linux/device_watch.h"

namespace tarvik::test {
namespace {

using ui::DeviceWatch;

// A scratch directory and a node in it for links to point at; the links live elsewhere, so
// that only the links make changes where the watch looks.
class DeviceWatchTest : public testing::Test {
public:
    QString Path(const QString& name) const { return m_scratch.filePath(name); }
    void Link(const QString& name) const
    {
        ASSERT_TRUE(QFile::link(Path("nodes/ttyUSB0"), Path(name))) << name.toStdString();
    }
    void Unlink(const QString& name) const { ASSERT_TRUE(QFile::remove(Path(name))) << name.toStdString(); }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scratch.isValid());
        ASSERT_TRUE(QDir().mkpath(Path("nodes")));
        QFile node(Path("nodes/ttyUSB0"));
        ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    }

private:
    QTemporaryDir m_scratch;
};

std::vector<std::string> ListedPaths()
{
    std::vector<std::string> paths;
    for (const platform::SerialDevice& d : platform::ListSerialDevices())
        paths.push_back(d.path);
    return paths;
}

// The watch follows the test hook's directory by itself, and each change is there to be
// listed by the time it is reported.
TEST_F(DeviceWatchTest, LinkCreatedRemovedAndCreatedAgain)
{
    ASSERT_TRUE(QDir().mkpath(Path("by-id")));
    const std::string hookDir = Path("by-id").toStdString();
    setenv(platform::kSerialDeviceDirVariable, hookDir.c_str(), 1);
    DeviceWatch watch;
    QSignalSpy spy(&watch, &DeviceWatch::Changed);
    const std::string link = hookDir + "/usb-FTDI_FT232R_USB_UART_A1234567-if00-port0";

    const struct {
        bool create;
        std::vector<std::string> listed;
    } steps[] = {{true, {link}}, {false, {}}, {true, {link}}};
    for (const auto& step : steps) {
        if (step.create)
            Link("by-id/usb-FTDI_FT232R_USB_UART_A1234567-if00-port0");
        else
            Unlink("by-id/usb-FTDI_FT232R_USB_UART_A1234567-if00-port0");
        ASSERT_TRUE(spy.wait()) << (step.create ? "created" : "removed");
        EXPECT_EQ(ListedPaths(), step.listed);
    }
    unsetenv(platform::kSerialDeviceDirVariable);
}

// /dev/serial/by-id comes with the first adapter and goes with the last: until it exists the
// watch waits on the nearest parent, and it moves back there when the directory goes.
TEST_F(DeviceWatchTest, DirectoryThatDoesNotExistYet)
{
    DeviceWatch watch;
    watch.WatchDirectory(Path("serial/by-id"));
    QSignalSpy spy(&watch, &DeviceWatch::Changed);

    const struct {
        const char* step;
        void (*act)(const DeviceWatchTest&);
    } steps[] = {
        {"both levels created at once",
         [](const DeviceWatchTest& t) { ASSERT_TRUE(QDir().mkpath(t.Path("serial/by-id"))); }},
        {"link in the new directory", [](const DeviceWatchTest& t) { t.Link("serial/by-id/usb-A_B_1-if00"); }},
        {"link and directory removed",
         [](const DeviceWatchTest& t) {
             t.Unlink("serial/by-id/usb-A_B_1-if00");
             ASSERT_TRUE(QDir().rmdir(t.Path("serial/by-id")));
         }},
        {"directory back", [](const DeviceWatchTest& t) { ASSERT_TRUE(QDir().mkdir(t.Path("serial/by-id"))); }},
        {"link back", [](const DeviceWatchTest& t) { t.Link("serial/by-id/usb-A_B_1-if00"); }},
    };
    for (const auto& s : steps) {
        s.act(*this);
        ASSERT_TRUE(spy.wait()) << s.step;
    }
}

TEST_F(DeviceWatchTest, BurstIsReportedOnceAndTheNextChangeAgain)
{
    ASSERT_TRUE(QDir().mkpath(Path("a")));
    ASSERT_TRUE(QDir().mkpath(Path("b")));
    DeviceWatch watch;
    watch.WatchDirectory(Path("a"));
    watch.WatchDirectory(Path("b"));
    QSignalSpy spy(&watch, &DeviceWatch::Changed);

    Link("a/usb-A_B_1-if00");
    Link("a/usb-A_B_2-if00");
    Link("b/usb-A_B_3-if00");
    ASSERT_TRUE(spy.wait());
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1);

    Unlink("b/usb-A_B_3-if00");
    ASSERT_TRUE(spy.wait());
    EXPECT_EQ(spy.count(), 2);
}

}  // namespace
}  // namespace tarvik::test
