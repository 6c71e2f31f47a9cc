// morvex-cli: the check and backup passes, the job list and the exception masks from a
// terminal, for scripts and schedules. It reads morvex.ini and morvexaus.txt and writes
// neither.

#include <iostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "engine/MorvexError.h"

namespace {

int run(const morvex::cli::CommandLine& line) {
    using morvex::cli::Command;
    switch (line.command) {
        case Command::Help:
            std::cout << morvex::cli::kUsage;
            return morvex::cli::kExitDone;
        case Command::Version:
            std::cout << "morvex-cli " MORVEX_VERSION "\n";
            return morvex::cli::kExitDone;
        case Command::Jobs:
            return morvex::cli::runJobs(line, std::cout);
        case Command::List:
            return morvex::cli::runList(line, std::cout);
        case Command::Match:
            return morvex::cli::runMatch(line, std::cout);
        case Command::Check:
        case Command::Backup:
            return morvex::cli::runPass(line, std::cout, std::cerr);
        case Command::Schedule:
            return morvex::cli::runSchedule(line, std::cout, std::cerr);
    }
    return morvex::cli::kExitNotStarted;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return run(morvex::cli::parseCommandLine(args));
    } catch (const morvex::cli::UsageError& e) {
        std::cerr << "morvex-cli: " << e.what() << "\n\n" << morvex::cli::kUsage;
    } catch (const morvex::MorvexError& e) {
        std::cerr << "morvex-cli: " << e.what() << '\n';
    }
    return morvex::cli::kExitNotStarted;
}
