#pragma once
// What a terminal program needs from the system: its command line and whether it talks
// to a person.

#include <string>
#include <vector>

namespace morvex::platform {

// The arguments after the program's name, in UTF-8. On Windows they come from the wide
// command line, so that a name such as "Übersicht" arrives whole whatever the ANSI code
// page; the console is then set to show UTF-8 output.
std::vector<std::string> commandLineArguments(int argc, char* argv[]);

// True when standard error goes to a terminal or console window.
bool errorsGoToTerminal();

}  // namespace morvex::platform
