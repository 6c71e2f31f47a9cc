#include "engine/platform/SettingsFolder.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace morvex::platform {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::string settingsFolder() {
    return settingsFolderFor(folderPart(executablePath()));
}

std::string settingsFolderFor(const std::string& exeFolder) {
    if (auto dir = environment("MORVEX_CONFIG_DIR"); !dir.empty()) {
        return normaliseFolder(dir, currentFolder());
    }
    if (!exeFolder.empty() && ::access(exeFolder.c_str(), W_OK) == 0) return exeFolder;
    if (auto xdg = environment("XDG_CONFIG_HOME"); !xdg.empty() && xdg.front() == kSeparator) {
        return joinPath(normaliseFolder(xdg, "/"), "morvex");
    }
    return joinPath(normaliseFolder(environment("HOME"), "/"), ".config/morvex");
}

std::string settingsFilePath(const std::string& fileName) {
    const std::string folder = settingsFolder();
    return isRoot(folder) ? folder + fileName : joinPath(folder, fileName);
}

}  // namespace morvex::platform
