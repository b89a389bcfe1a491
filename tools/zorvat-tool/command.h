#pragma once

#include <string>
#include <vector>

namespace zorvat::tool {

/// One subcommand of zorvat-tool; defining a static Command registers it.
struct Command {
    using Run = int (*)(const std::vector<std::string>& args);
    Command(const char* name, const char* summary, Run run);
    const char* name;
    const char* summary;
    Run run;
};

const std::vector<const Command*>& Commands();

}  // namespace zorvat::tool
