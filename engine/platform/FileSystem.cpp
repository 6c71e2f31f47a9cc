/*
 * Collects a folder's entries into a vector through the visiting readFolder, copying each name.
 */
#include "engine/platform/FileSystem.h"

#include <string>

namespace morvex::platform {

Result<std::vector<FolderEntry>> readFolder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    if (auto why = readFolder(folder, [&](const FolderEntryView& e) {
            entries.push_back({std::string(e.name), e.kind, e.hidden});
        })) {
        // Entries gathered before the failure are dropped, so no caller mistakes a partial listing
        // for a whole one.
        return *why;
    }
    return entries;
}

}  // namespace morvex::platform
