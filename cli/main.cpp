// morvex-cli: the check and backup passes, the job list and the exception masks from a
// terminal, for scripts and schedules. It reads morvex.ini and morvexaus.txt and writes
// neither; a job's backups note their drive in morvexstand.txt, where `options` keeps the
// job's own options.

#include <iostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "engine/MorvexError.h"
#include "engine/platform/Console.h"
#include "words/PassWords.h"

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
            return morvex::cli::runJobs(line, std::cout, std::cerr);
        case Command::List:
            return morvex::cli::runList(line, std::cout);
        case Command::Match:
            return morvex::cli::runMatch(line, std::cout);
        case Command::Check:
        case Command::Backup:
            return morvex::cli::runPass(line, std::cout, std::cerr);
        case Command::Schedule:
            return morvex::cli::runSchedule(line, std::cout, std::cerr);
        case Command::Options:
            return morvex::cli::runOptions(line, std::cout, std::cerr);
    }
    return morvex::cli::kExitNotStarted;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    morvex::platform::useByteExactOutput();
    const std::vector<std::string> args = morvex::platform::commandLineArguments(argc, argv);
    try {
        return run(morvex::cli::parseCommandLine(args));
    } catch (const morvex::cli::UsageError& e) {
        // One line, so that what is wrong is not lost above a screen of help.
        std::cerr << "morvex-cli: " << e.what() << " (Hilfe: morvex-cli --help)\n";
    } catch (const morvex::MorvexError& e) {
        std::cerr << "morvex-cli: " << morvex::errorMessage(e) << '\n';
    }
    return morvex::cli::kExitNotStarted;
}
