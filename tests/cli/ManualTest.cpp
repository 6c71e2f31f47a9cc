// The manual page and --help name every exit status morvex-cli can end with: scripts are
// written against them.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "CliRun.h"
#include "cli/Commands.h"

namespace morvex {
namespace {

// Cuts from the heading to the next "\n# ", so deeper headings stay inside. A missing page or
// heading gives "", and for the last section the npos count makes substr run to the end.
std::string manualSection(const std::string& heading) {
    std::ifstream file(MORVEX_SOURCE_DIR "/packaging/morvex-cli.1.scd");
    std::stringstream text;
    text << file.rdbuf();
    const std::string page = text.str();
    const auto start = page.find("\n# " + heading + "\n");
    if (start == std::string::npos) return "";
    return page.substr(start, page.find("\n# ", start + 1) - start);
}

TEST(Manual, ListsEveryExitStatus) {
    const std::string section = manualSection("RÜCKGABEWERT");
    ASSERT_FALSE(section.empty());
    const std::string help = test::runCli({"--help"}, {}).out;
    for (const int status : {cli::kExitDone, cli::kExitSomeFailed, cli::kExitNotStarted,
                             128 + SIGINT, 128 + SIGTERM}) {
        const std::string number = std::to_string(status);
        // The line start and the closing asterisk pin the whole number: "\n*1*" is not found in
        // "\n*130*", which is the status for 128 + SIGINT (2).
        EXPECT_NE(section.find("\n*" + number + "*"), std::string::npos) << section;
        EXPECT_NE(help.find(number), std::string::npos) << number;
    }
}

}  // namespace
}  // namespace morvex
