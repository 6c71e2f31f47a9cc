#include "engine/platform/FileSystem.h"

#include <utility>

namespace morvex::platform {

Result<std::vector<FolderEntry>> readFolder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    if (auto why = readFolder(folder, [&](FolderEntry&& e) { entries.push_back(std::move(e)); })) {
        return *why;
    }
    return entries;
}

}  // namespace morvex::platform
