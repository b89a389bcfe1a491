// zorvat-tool: developer commands. Each command_*.cpp registers one subcommand.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/zorvat-tool/command.h"

namespace zorvat::tool {

namespace {
// A local static is built on first use, so Command objects in other source files can register
// during static initialization, whatever order those files are initialized in.
std::vector<const Command*>& Registry() {
    static std::vector<const Command*> commands;
    return commands;
}

int Help(const std::vector<std::string>&) {
    std::printf("usage: zorvat-tool COMMAND [ARGS...]\n\ncommands:\n");
    for (const Command* c : Commands()) std::printf("  %-8s %s\n", c->name, c->summary);
    return 0;
}
const Command help("help", "list the commands", Help);
}  // namespace

// The registry keeps the bare pointer, so a Command must live as long as the program looks
// commands up, as the namespace-scope objects do.
Command::Command(const char* n, const char* s, Run r) : name(n), summary(s), run(r) { Registry().push_back(this); }

const std::vector<const Command*>& Commands() { return Registry(); }

}  // namespace zorvat::tool

int main(int argc, char** argv) {
    using namespace zorvat::tool;
    const char* name = argc > 1 ? argv[1] : "help";
    // Skips the program and command names. With two or fewer entries in argv both ends are argv +
    // argc, giving an empty list.
    const std::vector<std::string> args(argv + (argc > 2 ? 2 : argc), argv + argc);
    for (const Command* c : Commands()) {
        if (std::strcmp(c->name, name) == 0) return c->run(args);
    }
    std::fprintf(stderr, "zorvat-tool: unknown command '%s' (try zorvat-tool help)\n", name);
    return 2;
}
