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
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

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
        char buffer[4096];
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

auto Bytes(size_t count)
{
    return [count](const std::string& t) { return t.size() >= count; };
}

// No byte arrives for a while. Only a sender that is slower than that slips through;
// a correct simulator never makes this fail.
bool Quiet(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 300) == 0;
}

// Whether fd stops taking output (poll no longer finds it writable) before the time is up.
bool OutputStopsWithin(int fd, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, 0) == 0)
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int OpenRaw(const std::string& path, int flags = 0)
{
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | flags);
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
        "MARK 0100\r\ncmd:space  3000\r\ncmd:MARK 12000\r\nMARK 12000\r\n     ^\r\nEH?\r\ncmd:\r\ncmd:"
        "junk\r\njunk\r\n^\r\nEH?\r\ncmd:SPACE 49\r\nSPACE 49\r\n      ^\r\nEH?\r\ncmd:"
        "MARK\r\nMARK\r\n    ^\r\nEH?\r\ncmd:";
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

TEST(KamSimLibrary, RefusesToReplaceAnExistingFileOrToFloodBeyondTheCap)
{
    test::ScratchConfig dir;
    dir.WriteFile("taken", "keep me");
    kamsim::KamSim kam;
    EXPECT_FALSE(kam.Start(dir.PathOf("taken")));
    EXPECT_EQ(kam.LastErrno(), EEXIST);
    kam.Stop();
    EXPECT_EQ(dir.ReadFile("taken"), "keep me");

    EXPECT_FALSE(kam.Start(dir.PathOf("kam"), {.flood = kamsim::kMaxFlood + 1}));
    EXPECT_EQ(kam.LastErrno(), EINVAL);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.PathOf("kam"))));
}

// Writes line after line to a non-blocking fd until the kernel takes no more, and
// returns what it took; nullopt when it took everything up to a limit far beyond any
// pty's buffer, i.e. someone kept reading.
std::optional<std::string> FillUp(int fd, const std::string& line)
{
    std::string taken;
    size_t offset = 0;
    while (taken.size() < (size_t(16) << 20)) {
        ssize_t n = write(fd, line.data() + offset, line.size() - offset);
        if (n < 0)
            return errno == EAGAIN ? std::optional(taken) : std::nullopt;
        taken.append(line, offset, static_cast<size_t>(n));
        offset = (offset + static_cast<size_t>(n)) % line.size();
    }
    return std::nullopt;
}

size_t CountLines(const std::string& bytes)
{
    return size_t(std::count(bytes.begin(), bytes.end(), '\r'));
}

// A simulator and one raw client on it.
class KamSimClient : public testing::Test {
protected:
    // Starts afresh with these options; the start prompt is read and checked unless the
    // simulator is silent.
    void Open(kamsim::KamSimOptions options, int flags = 0)
    {
        Close();
        const bool silent = options.silent;
        ASSERT_TRUE(m_kam.Start(m_dir.PathOf("kam"), std::move(options))) << m_kam.LastErrno();
        m_fd = OpenRaw(m_dir.PathOf("kam"), flags);
        ASSERT_GE(m_fd, 0);
        if (!silent) {
            ASSERT_EQ(ReadUntil(m_fd, Bytes(4)), "cmd:");
        }
    }
    void Close()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
        m_kam.Stop();
    }
    ~KamSimClient() override { Close(); }
    void Send(const std::string& bytes)
    {
        ASSERT_EQ(write(m_fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    test::ScratchConfig m_dir;
    kamsim::KamSim m_kam;
    int m_fd = -1;
};

TEST_F(KamSimClient, AnswersEachLineWithExactBytes)
{
    struct Case {
        const char* sent;
        bool echo;
        const char* reply;
        int mark;
        int space;
    };
    const Case cases[] = {
        {"MARK 0100\r", true, "MARK 0100\r\ncmd:", 100, 0},
        {"MARK 0100\r", false, "\r\ncmd:", 100, 0},
        // The LF of a CR LF sender is not echoed and makes no line.
        {"space  3000\r\n", true, "space  3000\r\ncmd:", 0, 3000},
        {"MARK 0050\rSPACE 4000 \r", false, "\r\ncmd:\r\ncmd:", 50, 4000},
        // An empty or blank line only prompts again.
        {"\r", true, "\r\ncmd:", 0, 0},
        {"   \r", false, "\r\ncmd:", 0, 0},
        // Refused: the line back, "^" under where it stopped making sense, "EH?".
        {"MARK 0049\r", false, "\r\nMARK 0049\r\n     ^\r\nEH?\r\ncmd:", 0, 0},
        {"MARK 4001\r", true, "MARK 4001\r\nMARK 4001\r\n     ^\r\nEH?\r\ncmd:", 0, 0},
        {"SPACE abc\r", false, "\r\nSPACE abc\r\n      ^\r\nEH?\r\ncmd:", 0, 0},
        {"FOO\r", false, "\r\nFOO\r\n^\r\nEH?\r\ncmd:", 0, 0},
        {"  mark1\r", false, "\r\n  mark1\r\n  ^\r\nEH?\r\ncmd:", 0, 0},
        {"MARK\r", false, "\r\nMARK\r\n    ^\r\nEH?\r\ncmd:", 0, 0},
        {"MARK 10a\r", false, "\r\nMARK 10a\r\n       ^\r\nEH?\r\ncmd:", 0, 0},
        {"MARK 100 200\r", false, "\r\nMARK 100 200\r\n         ^\r\nEH?\r\ncmd:", 0, 0},
        {"SPACE 99999999999999999999\r", false,
         "\r\nSPACE 99999999999999999999\r\n      ^\r\nEH?\r\ncmd:", 0, 0},
        // A refusal leaves the tones set before it.
        {"MARK 0100\rMARK -050\r", false, "\r\ncmd:\r\nMARK -050\r\n     ^\r\nEH?\r\ncmd:", 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sent " << testing::PrintToString(std::string(c.sent))
                                        << (c.echo ? ", echo on" : ", echo off"));
        Open({.echo = c.echo});
        Send(c.sent);
        const std::string reply = c.reply;
        EXPECT_EQ(ReadUntil(m_fd, Bytes(reply.size())), reply);
        // An empty line's answer right behind shows that nothing more came.
        Send("\r");
        EXPECT_EQ(ReadUntil(m_fd, Bytes(6)), "\r\ncmd:");
        EXPECT_EQ(m_kam.Mark(), c.mark);
        EXPECT_EQ(m_kam.Space(), c.space);
    }
}

TEST_F(KamSimClient, FloodsEachAnswerWithExactlyTheGivenBytes)
{
    const std::string refusal = "\r\nFOO\r\n^\r\nEH?\r\n";
    // One byte, and more than the kernel holds for a client that reads slowly.
    for (size_t flood : {size_t(1), size_t(200000)}) {
        SCOPED_TRACE(flood);
        Open({.echo = false, .flood = flood});
        Send("MARK 0100\rFOO\r");
        const std::string text = ReadUntil(m_fd, Bytes(2 + flood + 4 + refusal.size() + flood + 4));
        ASSERT_EQ(text.size(), 2 + flood + 4 + refusal.size() + flood + 4);
        EXPECT_EQ(text.substr(0, 2), "\r\n");
        EXPECT_EQ(text.substr(2 + flood, 4), "cmd:");
        EXPECT_EQ(text.substr(6 + flood, refusal.size()), refusal);
        EXPECT_TRUE(text.ends_with("cmd:"));
        const size_t second = 6 + flood + refusal.size();
        for (const std::string& junk : {text.substr(2, flood), text.substr(second, flood)}) {
            EXPECT_TRUE(std::all_of(junk.begin(), junk.end(),
                                    [](char c) { return std::isprint(static_cast<unsigned char>(c)); }));
            EXPECT_EQ(junk.find("cmd:"), std::string::npos);
        }
        EXPECT_EQ(m_kam.Mark(), 100);
    }
}

TEST_F(KamSimClient, SilentTakesLinesAndSendsNothing)
{
    Open({.flood = 10, .silent = true});
    Send("MARK 0100\rFOO\r");
    ASSERT_TRUE(m_kam.WaitForLines(2));
    EXPECT_EQ(m_kam.Mark(), 100);
    EXPECT_TRUE(Quiet(m_fd));  // no start prompt, echo, refusal or flood
}

TEST_F(KamSimClient, StallLeavesTheDataInTheKernelUntilResumed)
{
    Open({.stallAfter = 1}, O_NONBLOCK);
    // The second line comes in the same read as the first and must wait all the same.
    const std::string first = "MARK 0100\rSPACE 1000\r";
    Send(first);
    ASSERT_TRUE(m_kam.WaitForLines(1));
    const std::string line = "SPACE 2000\r";
    const std::optional<std::string> taken = FillUp(m_fd, line);
    ASSERT_TRUE(taken) << "the writer never got EAGAIN";
    EXPECT_EQ(m_kam.Lines(), std::vector<std::string>{"MARK 0100"});
    EXPECT_EQ(m_kam.Space(), 0);

    m_kam.Resume();
    ASSERT_TRUE(m_kam.WaitForLines(CountLines(first + *taken)));
    // The kernel is empty again: a write goes through whole, after the rest of a line
    // the full buffer cut short.
    const std::string rest = line.substr(taken->size() % line.size()) + "MARK 0200\r";
    Send(rest);
    const std::string all = first + *taken + rest;
    ASSERT_TRUE(m_kam.WaitForLines(CountLines(all)));
    EXPECT_EQ(m_kam.Received(), all);
    EXPECT_EQ(m_kam.Mark(), 200);
    EXPECT_EQ(m_kam.Space(), 2000);
}

// A client on Xon/Xoff handshake is held off at the stall itself, not once the kernel's
// buffer is full, and may write again as soon as the simulator reads again.
TEST_F(KamSimClient, XoffHoldsOffAnXonXoffClientUntilResumed)
{
    Open({.stallAfter = 1, .xoff = true}, O_NONBLOCK);
    termios tio{};
    ASSERT_EQ(tcgetattr(m_fd, &tio), 0);
    tio.c_iflag |= IXON;
    ASSERT_EQ(tcsetattr(m_fd, TCSANOW, &tio), 0);
    Send("MARK 0100\r");
    ASSERT_TRUE(m_kam.WaitForLines(1));
    // The answer comes before the XOFF, which the terminal takes for itself, in its own
    // time after the answer could be read: the write waits until the terminal has stopped
    // the client's output (it then has no room to write), or it would race the XOFF.
    EXPECT_EQ(ReadUntil(m_fd, EndsWith("MARK 0100\r\ncmd:")), "MARK 0100\r\ncmd:");
    ASSERT_TRUE(OutputStopsWithin(m_fd, std::chrono::seconds(5))) << "the XOFF never came";
    EXPECT_EQ(write(m_fd, "X", 1), -1);
    EXPECT_EQ(errno, EAGAIN);

    m_kam.Resume();
    pollfd p{m_fd, POLLOUT, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1) << "the XON never came";
    Send("SPACE 2000\r");
    ASSERT_TRUE(m_kam.WaitForLines(2));
    EXPECT_EQ(m_kam.Space(), 2000);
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
    // SIGTERM, then the exit status; the pipes are closed for the next launch.
    int Finish()
    {
        kill(m_pid, SIGTERM);
        const int status = Wait();
        close(m_out[0]);
        close(m_err[0]);
        m_out[0] = m_err[0] = -1;
        return status;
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
    EXPECT_NE(ReadUntil(fd, EndsWith("EH?\r\ncmd:")).find("junk\r\njunk\r\n^\r\nEH?\r\ncmd:"),
              std::string::npos);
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

TEST_F(KamSimProgram, OptionsShapeWhatTheTerminalReads)
{
    struct Case {
        std::vector<std::string> args;
        std::string before;  // the start prompt and what answers "FOO"
        size_t flood;
        std::string after;
    };
    const std::string link = m_dir.PathOf("kam");
    const Case cases[] = {
        {{}, "cmd:FOO\r\nFOO\r\n^\r\nEH?\r\n", 0, "cmd:"},
        {{"--echo", "off"}, "cmd:\r\nFOO\r\n^\r\nEH?\r\n", 0, "cmd:"},
        {{"--echo", "on", "--flood", "3"}, "cmd:FOO\r\nFOO\r\n^\r\nEH?\r\n", 3, "cmd:"},
        {{"--silent"}, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> args = {"--link", link};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Launch(args);
        ASSERT_NE(ReadUntil(m_err[0], Lines(1)).find(link), std::string::npos);
        int fd = OpenRaw(link);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, "FOO\r", 4), 4);
        EXPECT_EQ(ReadUntil(m_out[0], Lines(1)), "FOO\n");
        const std::string text = ReadUntil(fd, Bytes(c.before.size() + c.flood + c.after.size()));
        EXPECT_EQ(text.size(), c.before.size() + c.flood + c.after.size());
        EXPECT_TRUE(text.starts_with(c.before)) << testing::PrintToString(text);
        EXPECT_TRUE(text.ends_with(c.after)) << testing::PrintToString(text);
        EXPECT_TRUE(Quiet(fd));
        close(fd);
        EXPECT_EQ(Finish(), 0);
    }
}

TEST_F(KamSimProgram, StallsAfterTheGivenLinesUntilSigusr1)
{
    const std::string link = m_dir.PathOf("kam");
    Launch({"--link", link, "--stall-after", "1", "--echo", "off"});
    ReadUntil(m_err[0], Lines(1));
    int fd = OpenRaw(link, O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "MARK 0100\r", 10), 10);
    EXPECT_EQ(ReadUntil(m_out[0], Lines(1)), "MARK 0100\n");
    const std::optional<std::string> taken = FillUp(fd, "SPACE 2000\r");
    ASSERT_TRUE(taken) << "the writer never got EAGAIN";
    EXPECT_TRUE(Quiet(m_out[0]));

    kill(m_pid, SIGUSR1);
    std::string expected;
    for (size_t i = CountLines(*taken); i > 0; --i)
        expected += "SPACE 2000\n";
    EXPECT_EQ(ReadUntil(m_out[0], Lines(CountLines(*taken))), expected);
    close(fd);
    EXPECT_EQ(Finish(), 0);
}

TEST_F(KamSimProgram, HelpNamesTheFlagsAndBadArgumentsFail)
{
    Launch({"--help"});
    const std::string help = ReadUntil(m_out[0], [](const std::string&) { return false; });
    EXPECT_EQ(Wait(), 0);
    for (const char* flag : {"--link", "--echo", "--flood", "--silent", "--hangup-after", "--stall-after",
                             "SIGUSR1", "--help"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;

    const std::string link = m_dir.PathOf("kam");
    struct Case {
        std::vector<std::string> args;
        const char* named;  // what standard error must point at
    };
    const Case cases[] = {
        {{}, "Usage"},
        {{"--hangup-after", "0", "--link", link}, "--hangup-after 0"},
        {{"--link"}, "--link"},
        {{"--bogus"}, "--bogus"},
        {{"--link", link, "--echo", "maybe"}, "--echo maybe"},
        {{"--link", link, "--flood", "0"}, "--flood 0"},
        {{"--link", link, "--flood", "1048577"}, "--flood 1048577"},
        {{"--link", link, "--stall-after", "x"}, "--stall-after x"},
        {{"--link", link, "--silent", "--echo", "off"}, "--silent"},
        {{"--flood", "5", "--silent", "--link", link}, "--silent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        close(m_out[0]);
        close(m_err[0]);
        Launch(c.args);
        EXPECT_EQ(Wait(), 2);
        EXPECT_NE(ReadUntil(m_err[0], [](const std::string&) { return false; }).find(c.named),
                  std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    }
}

}  // namespace
}  // namespace tarvik
