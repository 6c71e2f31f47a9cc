#pragma once
// The process's environment variables, read as UTF-8 on every system.

#include <string>

namespace morvex::platform {

// The value of the variable `name`; empty when it is unset.
std::string environmentVariable(const char* name);

}  // namespace morvex::platform
