// The simulated KAM, as a library and as the program: what a client sees on the
// terminal, what the program prints, and its end.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/scratch_config.h"
#include "tools/kamsim/kam_sim.h"

namespace tarvik {
namespace {

// Reads from fd until text ends with the wanted tail (or holds count newlines); the
// limit only keeps a broken simulator from hanging the test run.
std::string ReadUntil(int fd, const std::function<bool(const std::string&)>& done)
{
    std::string text;
    while (!done(text)) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0)
            break;
        char buffer[256];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

auto EndsWith(std::string tail)
{
    return [tail](const std::string& t) { return t.size() >= tail.size() && t.ends_with(tail); };
}

auto Lines(size_t count)
{
    return [count](const std::string& t) { return size_t(std::count(t.begin(), t.end(), '\n')) >= count; };
}

int OpenRaw(const std::string& path)
{
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (fd >= 0 && tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
    }
    return fd;
}

TEST(KamSimLibrary, EchoesAndAnswersLikeCommandMode)
{
    test::ScratchConfig dir;
    kamsim::KamSim kam;
    ASSERT_TRUE(kam.Start(dir.PathOf("kam")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.PathOf("kam")));
    int fd = OpenRaw(dir.PathOf("kam"));
    ASSERT_GE(fd, 0);
    tcflush(fd, TCIFLUSH);  // the first prompt

    const std::string sent = "MARK 0100\rspace  3000\rMARK 12000\r\rjunk\rSPACE 49\rMARK\r";
    ASSERT_EQ(write(fd, sent.data(), sent.size()), ssize_t(sent.size()));
    const std::string expected =
        "MARK 0100\r\ncmd:space  3000\r\ncmd:MARK 12000\r\nEH?\r\ncmd:\r\ncmd:junk\r\nEH?\r\ncmd:"
        "SPACE 49\r\nEH?\r\ncmd:MARK\r\nEH?\r\ncmd:";
    EXPECT_EQ(ReadUntil(fd, EndsWith(expected)), expected);
    EXPECT_EQ(kam.Lines(), (std::vector<std::string>{"MARK 0100", "space  3000", "MARK 12000", "",
                                                     "junk", "SPACE 49", "MARK"}));
    EXPECT_EQ(kam.Received(), sent);
    EXPECT_EQ(kam.Mark(), 100);
    EXPECT_EQ(kam.Space(), 3000);
    close(fd);

    // Clients come and go; the terminal stays.
    for (int i = 0; i < 3; ++i) {
        fd = OpenRaw(dir.PathOf("kam"));
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, "MARK 0050\r", 10), 10);
        close(fd);
    }
    ASSERT_TRUE(kam.WaitForLines(10));
    EXPECT_EQ(kam.Mark(), 50);
    kam.Stop();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.PathOf("kam"))));
}

TEST(KamSimLibrary, RefusesToReplaceAnExistingFile)
{
    test::ScratchConfig dir;
    dir.WriteFile("taken", "keep me");
    kamsim::KamSim kam;
    EXPECT_FALSE(kam.Start(dir.PathOf("taken")));
    EXPECT_EQ(kam.LastErrno(), EEXIST);
    kam.Stop();
    EXPECT_EQ(dir.ReadFile("taken"), "keep me");
}

// The program, run as a user would run it.
class KamSimProgram : public testing::Test {
protected:
    void Launch(std::vector<std::string> args)
    {
        ASSERT_EQ(pipe(m_out), 0);
        ASSERT_EQ(pipe(m_err), 0);
        m_pid = fork();
        ASSERT_GE(m_pid, 0);
        if (m_pid == 0) {
            dup2(m_out[1], 1);
            dup2(m_err[1], 2);
            std::vector<char*> argv;
            std::string program = TARVIK_BINARY_DIR "/kamsim";
            argv.push_back(program.data());
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(m_out[1]);
        close(m_err[1]);
    }
    int Wait()
    {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ~KamSimProgram() override
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            Wait();
        }
        close(m_out[0]);
        close(m_err[0]);
    }

    test::ScratchConfig m_dir;
    pid_t m_pid = -1;
    int m_out[2] = {-1, -1};
    int m_err[2] = {-1, -1};
};

TEST_F(KamSimProgram, PrintsOneLinePerCommandAndRemovesTheLinkOnSigterm)
{
    const std::string link = m_dir.PathOf("kam");
    Launch({"--link", link});
    // It says on standard error when the link is in place.
    ASSERT_NE(ReadUntil(m_err[0], Lines(1)).find(link), std::string::npos);
    int fd = OpenRaw(link);
    ASSERT_GE(fd, 0);
    const std::string sent = "MARK 0100\rSPACE 3000\rjunk\r";
    ASSERT_EQ(write(fd, sent.data(), sent.size()), ssize_t(sent.size()));
    EXPECT_EQ(ReadUntil(m_out[0], Lines(3)), "MARK 0100\nSPACE 3000\njunk\n");
    EXPECT_NE(ReadUntil(fd, EndsWith("EH?\r\ncmd:")).find("junk\r\nEH?\r\ncmd:"), std::string::npos);
    close(fd);

    kill(m_pid, SIGTERM);
    EXPECT_EQ(ReadUntil(m_out[0], [](const std::string&) { return false; }), "");  // nothing more
    EXPECT_EQ(Wait(), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST_F(KamSimProgram, HangsUpAfterTheGivenNumberOfLines)
{
    const std::string link = m_dir.PathOf("kam");
    Launch({"--link", link, "--hangup-after", "2"});
    ReadUntil(m_err[0], Lines(1));
    int fd = OpenRaw(link);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "A\rB\r", 4), 4);
    EXPECT_EQ(ReadUntil(m_out[0], Lines(2)), "A\nB\n");
    EXPECT_EQ(Wait(), 0);
    EXPECT_LT(write(fd, "C\r", 2), 0);  // the terminal is gone
    close(fd);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST_F(KamSimProgram, HelpNamesTheFlagsAndBadArgumentsFail)
{
    Launch({"--help"});
    const std::string help = ReadUntil(m_out[0], [](const std::string&) { return false; });
    EXPECT_EQ(Wait(), 0);
    for (const char* flag : {"--link", "--hangup-after", "--help"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;

    for (std::vector<std::string> args : {std::vector<std::string>{}, {"--hangup-after", "0", "--link", "x"},
                                          {"--link"}, {"--bogus"}}) {
        close(m_out[0]);
        close(m_err[0]);
        Launch(args);
        EXPECT_EQ(Wait(), 2);
    }
}

}  // namespace
}  // namespace tarvik
