/*
 * Arguments and output are plain bytes on POSIX, so neither needs converting and
 * useByteExactOutput() stays empty.
 */
#include <unistd.h>

#include "engine/platform/Console.h"

namespace morvex::platform {

std::vector<std::string> commandLineArguments(int argc, char* argv[]) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

void useByteExactOutput() {}

bool errorsGoToTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace morvex::platform
