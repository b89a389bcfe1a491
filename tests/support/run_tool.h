#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace zorvat::testing {

/// What a program run by RunTool printed on stdout, and its exit code (-1 if it did not exit).
struct ToolResult {
    int exit = -1;
    std::string out;
};

/// Runs `command` (a shell command line) with stderr dropped and reads what it prints.
inline ToolResult RunTool(const std::string& command) {
    ToolResult r;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace zorvat::testing
