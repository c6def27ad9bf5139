// What makes a save durable, as the kernel is asked for it: the new file synced, then
// renamed over the old one, then the directory that holds the name synced. This program
// records the program's fsync and rename calls by standing in for them.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "tests/support/scratch_config.h"

namespace {

// "fsync <file|dir> <inode>" and "rename <to>", in call order.
std::vector<std::string> g_calls;

std::string Describe(int fd)
{
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return "fsync ?";
    return std::string("fsync ") + (S_ISDIR(st.st_mode) ? "dir " : "file ") + std::to_string(st.st_ino);
}

template <class F>
F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd)
{
    g_calls.push_back(Describe(fd));
    static const auto real = Next<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    g_calls.push_back(std::string("rename ") + to);
    static const auto real = Next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

namespace tarvik::platform {
namespace {

ino_t InodeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

TEST(DurableSave, TheFileIsSyncedThenRenamedThenItsDirectorySynced)
{
    test::ScratchConfig config;
    const std::string path = config.PathOf("tarvik.INI");
    for (int round = 0; round < 2; ++round) {
        g_calls.clear();
        if (round == 0)
            ASSERT_TRUE(ReplaceFile(path, "[Serial]\nPort=1\n", -1).ok);
        else
            ASSERT_TRUE(IniFile(path).WriteString("Serial", "Port", "2").ok);
        const std::vector<std::string> expected = {"fsync file " + std::to_string(InodeOf(path)),
                                                   "rename " + path,
                                                   "fsync dir " + std::to_string(InodeOf(config.Dir()))};
        EXPECT_EQ(g_calls, expected) << (round == 0 ? "a rewrite" : "a save of the profile");
    }
}

}  // namespace
}  // namespace tarvik::platform
