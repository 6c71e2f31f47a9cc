#pragma once
// What a terminal program needs from the system: its command line and whether it talks
// to a person.

#include <string>
#include <vector>

namespace morvex::platform {

// The arguments after the program's name, in UTF-8. On Windows they come from the wide
// command line, so that a name such as "Übersicht" arrives whole whatever the ANSI code
// page.
std::vector<std::string> commandLineArguments(int argc, char* argv[]);

// Makes standard output and error carry the program's bytes unchanged: on Windows the
// console shows UTF-8 and no line end gains a CR, so that scripts read the same output
// (NUL-ended fields included) on both systems.
void useByteExactOutput();

// True when standard error goes to a terminal or console window.
bool errorsGoToTerminal();

}  // namespace morvex::platform
