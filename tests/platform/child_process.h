#pragma once
// Runs test code in a forked child, so a limit, a namespace or a changed user stays there
// and a hang or crash shows as the child's end instead of taking the test binary with it.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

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

}  // namespace tarvik::test
