#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/log.h"

namespace zorvat::testing {

/// Forks a child that calls `write(i)` for i = 0, 1, 2 ... and reports each i once the call has
/// returned; after `reports` reports the child is killed with SIGKILL, wherever it is. Returns
/// every i the child reported (empty when the child could not be started or was not killed).
inline std::vector<std::int32_t> KillWriterAfter(std::size_t reports,
                                                 const std::function<void(std::int32_t)>& write) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        close(fds[0]);
        engine::Log::SetQuiet(true);
        for (std::int32_t i = 0;; ++i) {
            write(i);
            if (::write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(fds[1]);
    std::vector<std::int32_t> reported;
    std::int32_t i = 0;
    while (reported.size() < reports && read(fds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    close(fds[0]);
    if (!WIFSIGNALED(status)) return {};
    return reported;
}

}  // namespace zorvat::testing
