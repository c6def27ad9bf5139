#pragma once
// Runs test code in a forked child, so a limit, a namespace or a changed user stays there
// and a hang or crash shows as the child's end instead of taking the test binary with it;
// and runs it as an unprivileged user where the test itself runs as root.

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace tarvik::test {

// Starts body in a child process; the child's exit code is body's result.
inline pid_t StartChild(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    return pid;
}

// The child's exit code, or 128 + the signal that ended it.
inline int ExitCodeOf(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The exit code of a child that could not enter the isolation it asked for.
inline constexpr int kCannotIsolate = 125;

// In a child: mounts of its own, which change nothing outside it. As root the mount
// namespace alone; anyone else first enters a user namespace of their own, where they are
// root over its mounts. False when the system allows neither (a container's seccomp filter,
// a sysctl that turns user namespaces off).
inline bool EnterPrivateMounts()
{
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        const auto write = [](const char* file, const std::string& text) {
            const int fd = open(file, O_WRONLY | O_CLOEXEC);
            const bool done = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (fd >= 0)
                close(fd);
            return done;
        };
        if (!write("/proc/self/setgroups", "deny") || !write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    } else if (unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    // Nothing mounted here travels back to the parent's namespace.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Who the unprivileged part of a test runs as when the test runs as root (nobody), so
// that permissions count there as they do for a user: CI runs as root.
inline constexpr uid_t kUnprivilegedUser = 65534;
inline constexpr gid_t kUnprivilegedGroup = 65534;

// Makes path and everything under it the unprivileged user's, for a test running as root;
// anyone else owns what the test made already. False when an entry could not be handed over
// (the test would then fail for a reason it does not name).
[[nodiscard]] inline bool HandOver(const std::string& path)
{
    if (geteuid() != 0)
        return true;
    namespace fs = std::filesystem;
    bool all = true;
    const auto give = [&all](const fs::path& p) {
        all = lchown(p.c_str(), kUnprivilegedUser, kUnprivilegedGroup) == 0 && all;
    };
    give(path);
    if (fs::is_directory(fs::symlink_status(path)))
        for (const auto& e : fs::recursive_directory_iterator(path))
            give(e.path());
    return all;
}

// Empty when the unprivileged user can be had: anyone but root is unprivileged already, and
// root must be able to become that user and hand files to them. Else why not: in a user
// namespace that maps root alone (as `unshare -r` makes), there is no such user.
inline std::string WhyNoUnprivilegedUser()
{
    if (geteuid() != 0)
        return {};
    const int code = ExitCodeOf(StartChild([] {
        if (setgroups(0, nullptr) != 0 || setresgid(kUnprivilegedGroup, kUnprivilegedGroup, kUnprivilegedGroup) != 0 ||
            setresuid(kUnprivilegedUser, kUnprivilegedUser, kUnprivilegedUser) != 0)
            return errno;
        return 0;
    }));
    if (code == 0)
        return {};
    return "root cannot become user " + std::to_string(kUnprivilegedUser) + " here (" + std::strerror(code) +
           "): a user namespace that maps root alone has no other user";
}

// body's result, run in a child that is no one privileged: as root the child drops to the
// unprivileged user first (and ends with 126 if it cannot).
inline int RunUnprivileged(const std::function<int()>& body)
{
    return ExitCodeOf(StartChild([&body] {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(kUnprivilegedGroup, kUnprivilegedGroup,
                                                                        kUnprivilegedGroup) != 0 ||
                               setresuid(kUnprivilegedUser, kUnprivilegedUser, kUnprivilegedUser) != 0))
            return 126;
        return body();
    }));
}

}  // namespace tarvik::test
