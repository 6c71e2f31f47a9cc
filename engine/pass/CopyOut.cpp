#include "engine/pass/CopyOut.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace morvex {

namespace {

// The copies are on disk before the command reports its end.
void flushFolder(const std::string& folder, FailureList& failures) {
    auto opened = platform::openFolder(folder);
    if (!opened) return failures.push_back({folder, opened.error().reason()});
    platform::WrittenFileSystems written;
    written.note(*opened);
    for (const auto& error : written.flush()) failures.push_back({folder, error.reason()});
}

}  // namespace

FailureList copyOut(const std::vector<std::string>& sources, const std::string& folder) {
    FailureList failures;
    bool copiedAny = false;
    for (const std::string& source : sources) {
        const std::string target = platform::joinPath(folder, platform::fileNamePart(source));
        const auto copied = platform::copyFile(source, target, platform::Overwrite::Yes);
        if (!copied) failures.push_back({source, copied.error().reason()});
        copiedAny = copiedAny || copied.ok();
    }
    if (copiedAny) flushFolder(folder, failures);
    return failures;
}

}  // namespace morvex
