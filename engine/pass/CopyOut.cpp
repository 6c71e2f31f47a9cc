#include "engine/pass/CopyOut.h"

#include <unordered_map>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace morvex {

namespace {

// The file whose contents a copy of `source` carries: a link is followed to its end.
platform::Result<std::string> contentsPath(const std::string& source) {
    auto info = platform::entryInfo(source);
    if (!info) return info.error();
    if (info->kind != platform::EntryKind::Link) return source;
    return platform::realPath(source);
}

bool sameFile(const std::string& a, const std::string& b) {
    const auto first = platform::entryInfo(a);
    const auto second = platform::entryInfo(b);
    return first && second && first->id == second->id;
}

// The copies are on disk before the command reports its end.
void flushFolder(const std::string& folder, FailureList& failures) {
    auto opened = platform::openFolder(folder);
    if (!opened) return failures.push_back({folder, FailureKind::FlushFailed, opened.error(), {}});
    platform::WrittenFileSystems written;
    written.note(*opened);
    for (const auto& error : written.flush())
        failures.push_back({folder, FailureKind::FlushFailed, error, {}});
}

}  // namespace

FailureList copyOut(const std::vector<std::string>& sources, const std::string& folder) {
    FailureList failures;
    // For each name given a copy so far, the result that the copy came from.
    std::unordered_map<std::string, std::string> copiedFrom;
    bool copiedAny = false;
    for (const std::string& source : sources) {
        const std::string name(platform::fileNamePart(source));
        const std::string target = platform::joinPath(folder, name);
        const auto from = contentsPath(source);
        if (!from) {
            failures.push_back({source, FailureKind::CopyFailed, from.error(), {}});
            continue;
        }
        const auto earlier = copiedFrom.find(name);
        const bool firstOfName = earlier == copiedFrom.end();
        // A file copied onto itself stays as it is.
        if (firstOfName && sameFile(*from, target)) continue;
        const bool held = firstOfName && platform::entryInfo(target).ok();
        const auto copied = platform::copyFile(*from, target, platform::Overwrite::Yes);
        if (!copied) {
            failures.push_back(failureOf(source, FailureKind::CopyFailed, copied.error()));
            continue;
        }
        if (held) failures.push_back({target, FailureKind::AlreadyInFolder, {}, {}});
        if (!firstOfName && earlier->second != source) {
            failures.push_back({earlier->second, FailureKind::ReplacedBySameName, {}, source});
        }
        copiedFrom[name] = source;
        copiedAny = true;
    }
    if (copiedAny) flushFolder(folder, failures);
    return failures;
}

}  // namespace morvex
