/*
 * Forks a child to run the body, drains its stderr through a pipe, then reaps it for its status.
 */
#include "tests/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

const uid_t Nobody = 65534;
const gid_t NoGroup = 65534;

ChildResult RunInChild(const std::function<int()>& body) {
    ChildResult result = {-1, ""};
    int report[2];
    if (pipe(report) != 0)
        return result;
    pid_t child = fork();
    if (child < 0)
        return result;
    if (child == 0) {
        dup2(report[1], STDERR_FILENO);
        close(report[0]);
        _exit(body());
    }
    // While the parent held this write end, read would never report end of file.
    close(report[1]);
    char buffer[512];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
        result.Report.append(buffer, size_t(n));
    close(report[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return result;
    // An abort, signal 6, gives 134.
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

bool BecomeNobody() {
    if (geteuid() != 0)
        return true;
    // The user goes last: without root, the group calls would fail.
    return setgroups(0, nullptr) == 0 && setgid(NoGroup) == 0 && setuid(Nobody) == 0;
}
