// Who holds a file's lock, as the system tells it: the process and its command, for the
// whole-file locks serial programs take and for record locks alike.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/lock_holder.h"
#include "tests/platform/child_process.h"

namespace tarvik::platform {
namespace {

enum class Lock { Flock, Record };

class LockHolderTest : public testing::TestWithParam<Lock> {
protected:
    LockHolderTest()
    {
        char dir[] = "/tmp/tarvik-lock-XXXXXX";
        m_dir = mkdtemp(dir) ? dir : "";
        m_path = m_dir + "/device";
        std::ofstream(m_path) << "x";
    }
    ~LockHolderTest() override
    {
        std::remove(m_path.c_str());
        rmdir(m_dir.c_str());
    }

    // A child that holds the lock until the test lets it go; its pid.
    pid_t StartHolder(Lock lock)
    {
        if (pipe(m_ready) != 0 || pipe(m_release) != 0)
            return -1;
        const pid_t pid = test::StartChild([&] {
            // Its own end of the release pipe closed, so the test's close reads as the end.
            close(m_release[1]);
            const int fd = open(m_path.c_str(), O_RDWR);
            struct flock record {};
            record.l_type = F_WRLCK;
            record.l_whence = SEEK_SET;
            const bool locked = lock == Lock::Flock ? flock(fd, LOCK_EX) == 0 : fcntl(fd, F_SETLK, &record) == 0;
            if (!locked || write(m_ready[1], "x", 1) != 1)
                return 1;
            char byte;
            return read(m_release[0], &byte, 1) >= 0 ? 0 : 1;
        });
        char byte;
        close(m_ready[1]);
        close(m_release[0]);
        return read(m_ready[0], &byte, 1) == 1 ? pid : -1;
    }
    int Release(pid_t pid)
    {
        close(m_release[1]);
        close(m_ready[0]);
        return test::ExitCodeOf(pid);
    }

    std::string m_dir;
    std::string m_path;
    int m_ready[2] = {-1, -1};
    int m_release[2] = {-1, -1};
};

TEST_P(LockHolderTest, NamesTheProcessAndItsCommand)
{
    EXPECT_FALSE(LockHolderOf(m_path).Known()) << "locked before the child";
    const pid_t pid = StartHolder(GetParam());
    ASSERT_GT(pid, 0);
    const LockHolder holder = LockHolderOf(m_path);
    std::string command;
    std::getline(std::ifstream("/proc/self/comm"), command);
    EXPECT_EQ(holder, (LockHolder{pid, command}));
    EXPECT_EQ(Release(pid), 0);
    EXPECT_FALSE(LockHolderOf(m_path).Known()) << "still held after the child ended";
}

INSTANTIATE_TEST_SUITE_P(Kinds, LockHolderTest, testing::Values(Lock::Flock, Lock::Record),
                         [](const testing::TestParamInfo<Lock>& p) {
                             return p.param == Lock::Flock ? "Flock" : "Record";
                         });

TEST(LockHolder, NoneForAFileThatIsNotThere)
{
    EXPECT_EQ(LockHolderOf("/nonexistent/tarvik-device"), LockHolder{});
}

}  // namespace
}  // namespace tarvik::platform
