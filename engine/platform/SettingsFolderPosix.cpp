// The per-user settings folder on Linux, and the environment as the C library keeps it.

#include <cstdlib>

#include "engine/platform/Environment.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SettingsFolder.h"

namespace morvex::platform {

std::string environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string userSettingsFolder() {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
    if (auto xdg = environmentVariable("XDG_CONFIG_HOME");
        !xdg.empty() && xdg.front() == kSeparator) {
        return joinPath(normaliseFolder(xdg, "/"), "morvex");
    }
    return joinPath(normaliseFolder(environmentVariable("HOME"), "/"), ".config/morvex");
}

}  // namespace morvex::platform
