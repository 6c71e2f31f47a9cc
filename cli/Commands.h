#pragma once
// The commands of morvex-cli, each writing its output to `out` and its messages to `err`,
// and returning the exit status.

#include <iosfwd>

#include "cli/CommandLine.h"

namespace morvex::cli {

// Exit statuses scripts rely on.
inline constexpr int kExitDone = 0;        // the command ran; nothing failed
inline constexpr int kExitSomeFailed = 1;  // a pass ran; some copy, folder or entry failed
inline constexpr int kExitNotStarted = 2;  // usage, mask, job or folder error: nothing walked
// A pass stopped by SIGINT or SIGTERM exits with 128 and the signal's number.

int runJobs(const CommandLine& line, std::ostream& out, std::ostream& err);
int runList(const CommandLine& line, std::ostream& out);
int runMatch(const CommandLine& line, std::ostream& out);
int runPass(const CommandLine& line, std::ostream& out, std::ostream& err);
int runSchedule(const CommandLine& line, std::ostream& out, std::ostream& err);
// Shows a stored job's own options, or changes them in morvexstand.txt.
int runOptions(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace morvex::cli
