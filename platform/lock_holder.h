#pragma once
// Who holds the lock that keeps a device from this program, where the system can tell, so
// that "busy" can name the other program instead of leaving the user to hunt for it.

#include <string>

namespace tarvik::platform {

struct LockHolder {
    int pid = 0;          // 0 when no holder is known
    std::string command;  // its command name as the system lists processes; may be empty

    bool Known() const { return pid > 0; }
    bool operator==(const LockHolder&) const = default;
};

// The process holding a lock on the file at path (a whole-file lock, a record lock or an
// open file description's lock); none when no lock is found or its holder is not told.
LockHolder LockHolderOf(const std::string& path);

}  // namespace tarvik::platform
