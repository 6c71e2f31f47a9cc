#pragma once
// Starting another program and waiting for it, for the few places where morvex hands work
// to a system tool (systemctl for scheduled backups).

#include <string>
#include <vector>

namespace morvex::platform {

// Runs `args[0]`, looked up in PATH, with the rest as its arguments and this process's
// standard streams, and waits for it. Returns its exit status, or -1 when it could not be
// started or ended by a signal.
int runProgram(const std::vector<std::string>& args);

}  // namespace morvex::platform
