// Where morvex.ini and morvexaus.txt live: the rule both systems share.

#include "engine/platform/SettingsFolder.h"

#include "engine/platform/Environment.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace morvex::platform {

namespace {

// A portable copy is made by putting a morvex.ini beside the program; a writable program
// folder alone is not enough, or the jobs would go with the build or the next unpacked copy.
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
    if (auto dir = environmentVariable("MORVEX_CONFIG_DIR"); !dir.empty()) {
        return normaliseFolder(dir, currentFolder());
    }
    if (holdsPortableSettings(executableFolder)) return executableFolder;
    return userSettingsFolder();
}

std::string settingsFilePath(const std::string& fileName) {
    const std::string folder = settingsFolder();
    return isRoot(folder) ? folder + fileName : joinPath(folder, fileName);
}

}  // namespace morvex::platform
