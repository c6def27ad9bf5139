#include "platform/lock_holder.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tarvik::platform {

namespace {

std::string CommandOf(int pid)
{
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string command;
    std::getline(comm, command);
    return command;
}

}  // namespace

LockHolder LockHolderOf(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return {};
    // Every lock the kernel holds, one a line: "1: FLOCK  ADVISORY  WRITE 4711 00:19:7 0 EOF",
    // the file as major:minor (hexadecimal) of its file system and its inode. Lines with
    // "->" are waiters, not holders; an open file description's lock has no process (-1).
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string id, kind, mode, access, file;
        int pid = 0;
        if (!(fields >> id >> kind) || kind == "->" || !(fields >> mode >> access >> pid >> file) || pid <= 0)
            continue;
        unsigned fileMajor = 0, fileMinor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(file.c_str(), "%x:%x:%llu", &fileMajor, &fileMinor, &inode) == 3 &&
            fileMajor == major(st.st_dev) && fileMinor == minor(st.st_dev) && inode == st.st_ino)
            return {pid, CommandOf(pid)};
    }
    return {};
}

}  // namespace tarvik::platform
