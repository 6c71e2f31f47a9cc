#include "engine/pass/CopyOut.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace morvex {

FailureList copyOut(const std::vector<std::string>& sources, const std::string& folder) {
    FailureList failures;
    for (const std::string& source : sources) {
        const std::string target = platform::joinPath(folder, platform::fileNamePart(source));
        const auto copied = platform::copyFile(source, target, platform::Overwrite::Yes);
        if (!copied) failures.push_back({source, copied.error().reason()});
    }
    return failures;
}

}  // namespace morvex
