#include "engine/platform/SettingsFolder.h"

#include <cstdlib>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace morvex::platform {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool holdsPortableSettings(const std::string& folder) {
    if (folder.empty()) return false;
    const auto info = entryInfo(joinPath(folder, "morvex.ini"));
    return info && info->kind == EntryKind::File;
}

}  // namespace

std::string settingsFolder() {
    return settingsFolderFor(folderPart(executablePath()));
}

std::string settingsFolderFor(const std::string& executableFolder) {
    if (auto dir = environment("MORVEX_CONFIG_DIR"); !dir.empty()) {
        return normaliseFolder(dir, currentFolder());
    }
    if (holdsPortableSettings(executableFolder)) return executableFolder;
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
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
