#pragma once
// Runs a game in a child process until it reports a moment (once, with one byte), then kills it
// with SIGKILL, as a player pulling the plug would. Returns the byte, or -1 when the child died or
// ended without reporting.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

inline int KillAfterReport(const std::function<void(const std::function<void(char)>& report)>& child) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        close(fds[0]);
        child([&](char c) {
            if (write(fds[1], &c, 1) != 1) _exit(2);
        });
        _exit(0);
    }
    close(fds[1]);
    char c = 0;
    bool got = read(fds[0], &c, 1) == 1;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    return got ? int(c) : -1;
}
