#pragma once
// Runs the built morvex-cli as a script would: no terminal, output captured.

#include <string>
#include <utility>
#include <vector>

namespace morvex::test {

struct CliRun {
    int status = -1;
    std::string out, err;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs morvex-cli with `args` and the variables of `env` set.
CliRun runCli(const std::vector<std::string>& args, const Environment& env);

}  // namespace morvex::test
