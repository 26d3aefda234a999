#pragma once
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `work` in a child process, so a fault that would hang the suite,
// flood the memory or crash fails one check at once instead. The child is
// stopped after `seconds`; without a sanitizer (whose shadow memory a limit
// would break) it may also use at most 512 MB. The result is the child's
// exit status (the value `work` returned), or 100 plus the signal that
// ended it.
inline int inChildProcess(const std::function<int()>& work, unsigned seconds = 10)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(seconds);
#if !defined(__SANITIZE_ADDRESS__)
        const rlimit memory{512u << 20, 512u << 20};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}
