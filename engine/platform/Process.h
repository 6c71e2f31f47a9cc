#pragma once
// Starting another program and waiting for it, for the few places where morvex hands work
// to a system tool (systemctl for scheduled backups); and this process's own priority.

#include <string>
#include <vector>

#include "engine/platform/SysError.h"

namespace morvex::platform {

// Runs `args[0]`, looked up in PATH, with the rest as its arguments and this process's
// standard streams, and waits for it. Returns its exit status, or -1 when it could not be
// started or ended by a signal.
int runProgram(const std::vector<std::string>& args);

// Gives this process the lowest CPU and disk priority, so that a backup takes only what the
// person's own work leaves: on Linux nice 19 and the idle I/O class, on Windows the
// background mode. Threads started afterwards have it too.
Status lowerPriority();

}  // namespace morvex::platform
