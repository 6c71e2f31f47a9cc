#include "engine/pass/FolderPermissions.h"

#include <utility>

namespace morvex {

unsigned bitsWhileFilled(unsigned source) {
    return (source & 0777) | 0700;
}

bool leftWhileFilled(unsigned target, unsigned source) {
    return (target & 0777) == bitsWhileFilled(source) && (target & 0777) != (source & 0777);
}

void FolderPermissions::setAfter(std::shared_ptr<FolderLevel> level, unsigned permissions,
                                 std::uint64_t copies) {
    waiting_.push_back({std::move(level), permissions, copies});
}

void FolderPermissions::copiesReported(std::uint64_t reported) {
    while (!waiting_.empty() && waiting_.front().after <= reported) {
        const Waiting folder = std::move(waiting_.front());
        waiting_.pop_front();
        // A folder the walk lost on its way back was listed then; it keeps the bits it was
        // filled with, and the next backup gives it its source's.
        if (!folder.level->targetFolder.isOpen()) continue;
        if (auto why = platform::setPermissions(folder.level->targetFolder, folder.permissions)) {
            report_.failure(why->path, FailureKind::PermissionsNotSet, *why);
        }
    }
}

}  // namespace morvex
