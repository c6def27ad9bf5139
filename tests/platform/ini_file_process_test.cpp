// Writes seen from other processes: concurrent writers, writers killed mid-write and the
// litter they leave, and a file-size limit hit while writing.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "platform/file_lock.h"
#include "platform/ini_file.h"
#include "tests/platform/child_process.h"
#include "tests/platform/settings_batch.h"
#include "tests/support/scratch_config.h"

namespace tarvik::platform {
namespace {

constexpr const char* kName = "tarvik.INI";

using test::ExitCodeOf;
using test::StartChild;

// A writer that runs rounds firstRound, firstRound + 1, ... through its own IniFile until it
// is killed: SIGKILLed at a moment drawn from random, up to maxMicroseconds after its first
// round is in.
void KillWriterMidway(const std::string& path, int firstRound, const std::function<bool(IniFile&, int)>& writeRound,
                      std::mt19937& random, unsigned maxMicroseconds)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = StartChild([&] {
        close(ready[0]);
        IniFile file(path);
        for (int r = firstRound;; ++r) {
            if (!writeRound(file, r))
                return 1;
            if (r == firstRound && write(ready[1], "r", 1) != 1)
                return 2;
        }
    });
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    usleep(static_cast<useconds_t>(random() % maxMicroseconds));
    kill(child, SIGKILL);
    ASSERT_EQ(ExitCodeOf(child), 128 + SIGKILL);
}

// Whether a process waits for a lock on the file with that inode, as the kernel lists it.
bool SomeoneWaitsOn(ino_t inode)
{
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line))
        if (line.find(" -> FLOCK") != std::string::npos && line.find(":" + std::to_string(inode) + " ") != std::string::npos)
            return true;
    return false;
}

// A lock file removed by its holder (as the move of an old profile does) while another
// process waits on it: the waiter must not take the lock of the removed file while a third
// holds the one the path names now.
TEST(IniFileProcesses, AWaiterOnARemovedLockFileLocksTheOneThePathNamesNow)
{
    test::ScratchConfig config;
    const std::string path = config.PathOf("tarvik.INI.lock");
    // The waiter starts before the first lock is taken: a child forked later would share
    // that lock's open file, and with it the lock.
    int go[2], got[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(got), 0);
    const pid_t waiter = StartChild([&] {
        close(go[1]);
        close(got[0]);
        char c;
        if (read(go[0], &c, 1) != 1)
            return 2;
        const FileLock lock(path);
        return lock.Held() && write(got[1], "g", 1) == 1 ? 0 : 1;
    });
    close(go[0]);
    close(got[1]);
    auto first = std::make_unique<FileLock>(path);
    ASSERT_TRUE(first->Held());
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    for (int i = 0; i < 500 && !SomeoneWaitsOn(st.st_ino); ++i)
        usleep(2000);
    ASSERT_TRUE(SomeoneWaitsOn(st.st_ino)) << "the child never came to wait";

    first->RemoveFile();
    auto third = std::make_unique<FileLock>(path);  // a new file under the same name, locked at once
    ASSERT_TRUE(third->Held());
    first.reset();
    // The waiter wakes on the removed file and must now wait for the third.
    pollfd readable{got[0], POLLIN, 0};
    EXPECT_EQ(poll(&readable, 1, 300), 0) << "two processes held the lock at once";
    third.reset();
    EXPECT_EQ(poll(&readable, 1, 5000), 1) << "the waiter never got the lock";
    close(got[0]);
    EXPECT_EQ(ExitCodeOf(waiter), 0);
}

TEST(IniFileProcesses, ConcurrentWritersLoseNoKeys)
{
    test::ScratchConfig config;
    const std::string path = config.PathOf(kName);
    constexpr int kKeys = 60;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const auto writer = [&](char prefix) {
        return StartChild([&, prefix] {
            close(go[1]);
            char c;
            if (read(go[0], &c, 1) != 0)  // both start when the pipe closes
                return 3;
            IniFile file(path);
            for (int i = 0; i < kKeys; ++i) {
                const std::string key = prefix + std::to_string(i);
                if (!file.WriteString("Shared", key, std::to_string(i)).ok ||
                    !file.WriteString(std::string("Own") + prefix, key, "x").ok)
                    return 1;
            }
            return 0;
        });
    };
    const pid_t a = writer('A');
    const pid_t b = writer('B');
    close(go[0]);
    close(go[1]);
    EXPECT_EQ(ExitCodeOf(a), 0);
    EXPECT_EQ(ExitCodeOf(b), 0);

    IniFile file(path);
    for (const char prefix : {'A', 'B'}) {
        for (int i = 0; i < kKeys; ++i) {
            const std::string key = prefix + std::to_string(i);
            EXPECT_EQ(file.ReadInt("Shared", key, -1), i) << key;
            EXPECT_EQ(file.ReadString(std::string("Own") + prefix, key, ""), "x") << key;
        }
    }
}

TEST(IniFileProcesses, AWriterKilledAtAnyMomentLeavesOldOrNewValues)
{
    test::ScratchConfig config;
    const std::string path = config.PathOf(kName);
    constexpr int kKeys = 8;
    // A large comment block makes each write long enough to be interrupted inside it.
    const std::string header = "; keep me\n" + std::string(200000, ';') + "\n[S]\n";
    std::string initial = header;
    for (int i = 0; i < kKeys; ++i)
        initial += "K" + std::to_string(i) + "=0\n";
    config.WriteFile(kName, initial);

    std::mt19937 random(12345);
    int round = 0;
    for (int attempt = 0; attempt < 25; ++attempt) {
        const int firstRound = round + 1;
        // Rounds write K0..K7 in turn, so a file read at any moment holds round r in a prefix
        // of the keys and r - 1 in the rest.
        KillWriterMidway(path, firstRound, [](IniFile& file, int r) {
            for (int i = 0; i < kKeys; ++i)
                file.WriteString("S", "K" + std::to_string(i), std::to_string(r));
            return true;
        }, random, 20000);

        const std::string text = config.ReadFile(kName);
        ASSERT_TRUE(text.starts_with(header)) << "attempt " << attempt;
        IniFile file(path);
        const int first = file.ReadInt("S", "K0", -1);
        const int last = file.ReadInt("S", "K" + std::to_string(kKeys - 1), -1);
        EXPECT_GE(last, firstRound) << "the first full round must have been kept";
        EXPECT_TRUE(first == last || first == last + 1) << first << " " << last;
        for (int i = 1; i < kKeys; ++i) {
            const int v = file.ReadInt("S", "K" + std::to_string(i), -1);
            const int before = file.ReadInt("S", "K" + std::to_string(i - 1), -1);
            EXPECT_TRUE(v == before || v == before - 1) << "K" << i << "=" << v;
        }
        round = first;
    }
}

// The temporaries of saves beside the profile, whoever made them.
std::set<std::string> Temporaries(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (const std::string name = e.path().filename().string();
            name.starts_with(".tarvik.INI.tmp-"))
            names.insert(name);
    return names;
}

TEST(IniFileProcesses, BatchSavesKilledAtAnyMomentLeaveAWholeFileAndNoLitter)
{
    test::ScratchConfig config;
    const std::string path = config.PathOf(kName);
    // A large comment block makes each save long enough to be interrupted inside it.
    const std::string header = "; keep me\n" + std::string(300000, ';') + "\n";
    config.WriteFile(kName, header);
    IniFile saver(path);
    ASSERT_TRUE(saver.WriteStrings(test::SettingsBatch(0)).ok);

    std::mt19937 random(4321);
    int round = 0;
    int killedMidSave = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        const int firstRound = round + 1;
        KillWriterMidway(path, firstRound, [](IniFile& file, int r) {
            return file.WriteStrings(test::SettingsBatch(r)).ok;
        }, random, 8000);

        // Whole: every one of the 18 keys holds the same round, the first kept at least.
        ASSERT_TRUE(config.ReadFile(kName).starts_with(header)) << "attempt " << attempt;
        IniFile file(path);
        const int saved = file.ReadInt("Serial", "Port", -1);
        EXPECT_GE(saved, firstRound) << "attempt " << attempt;
        for (const IniWrite& w : test::SettingsBatch(saved))
            EXPECT_EQ(file.ReadString(w.section, w.key, "<absent>"), w.value)
                << "attempt " << attempt << ": [" << w.section << "] " << w.key;
        killedMidSave += !Temporaries(config.Dir()).empty();

        // The next save clears what the killed writer left behind.
        round = saved + 1;
        ASSERT_TRUE(saver.WriteStrings(test::SettingsBatch(round)).ok);
        EXPECT_EQ(Temporaries(config.Dir()), std::set<std::string>{}) << "attempt " << attempt;
    }
    RecordProperty("killed_between_temporary_and_rename", killedMidSave);
}

TEST(IniFileProcesses, ASaveRemovesOnlyTemporariesOfWritersThatAreGone)
{
    test::ScratchConfig config;
    config.WriteFile(kName, "[S]\nA=1\n");
    const pid_t gone = StartChild([] { return 0; });
    ASSERT_EQ(ExitCodeOf(gone), 0);
    int hold[2];
    ASSERT_EQ(pipe(hold), 0);
    const pid_t live = StartChild([&] {
        close(hold[1]);
        char c;
        return static_cast<int>(read(hold[0], &c, 1));
    });
    close(hold[0]);
    const std::string g = std::to_string(gone);
    const std::string prefix = ".tarvik.INI.tmp-";
    const std::pair<std::string, bool> files[] = {
        {prefix + g + "-0", true},
        {prefix + g + "-123456789012", true},
        {prefix + std::to_string(live) + "-0", false},      // its writer still runs
        {prefix + std::to_string(getpid()) + "-9", false},  // this process's own
        {prefix + "1-0", false},                            // the first process always runs
        {prefix + g, false},                                // no count: not our name
        {prefix + g + "-", false},
        {prefix + g + "-1x", false},
        {prefix + "-1", false},
        {prefix + "x" + g + "-1", false},
        {"tarvik.INI.tmp-" + g + "-0", false},              // no leading dot
        {".tarvik.ini.tmp-" + g + "-0", false},             // another file's name
        {".other.INI.tmp-" + g + "-0", false},
    };
    for (const auto& [name, removed] : files)
        config.WriteFile(name, "x");
    IniFile file(config.PathOf(kName));
    ASSERT_TRUE(file.WriteString("S", "A", "2").ok);
    for (const auto& [name, removed] : files)
        EXPECT_EQ(config.Exists(name), !removed) << name;
    close(hold[1]);
    EXPECT_EQ(ExitCodeOf(live), 0);
}

TEST(IniFileProcesses, FileSizeLimitFailsTheWriteAndKeepsTheOldFile)
{
    test::ScratchConfig config;
    const std::string before = "; comment\r\n[Filter0]\r\nCaption=&Wide\r\n";
    config.WriteFile(kName, before);
    const std::string path = config.PathOf(kName);
    const pid_t child = StartChild([&] {
        // Without SIG_IGN the limit kills the process instead of failing the write.
        signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = before.size() + 16;
        const rlimit rl{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0)
            return 10;
        IniFile file(path);
        const IoResult r = file.WriteString("Filter0", "Caption", std::string(4000, 'c'));
        return r.ok ? 1 : (r.error == EFBIG ? 0 : 2);
    });
    EXPECT_EQ(ExitCodeOf(child), 0);
    EXPECT_EQ(config.ReadFile(kName), before);
    // Only the lock file may remain beside the profile; the temporary file is gone.
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(config.Dir()))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{kName, "tarvik.INI.lock"}));
}

}  // namespace
}  // namespace tarvik::platform
