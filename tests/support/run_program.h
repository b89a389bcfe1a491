#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zorvat::testing {

/// What a program run through the shell printed and how it ended.
struct RunResult {
    int exit = -1;  // the exit status, or -1 when it did not exit normally
    std::string out, err;
};

/// Runs `command` with sh and collects its standard output and error.
inline RunResult RunCommand(const std::string& command) {
    static int counter = 0;
    const std::filesystem::path err =
        std::filesystem::temp_directory_path() /
        ("zorvat-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    RunResult r;
    FILE* pipe = ::popen((command + " 2>'" + err.string() + "'").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;) r.out.append(buffer, n);
    const int status = ::pclose(pipe);
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(err);
    return r;
}

/// `text` in single quotes for the shell.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace zorvat::testing
