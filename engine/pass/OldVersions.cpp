/*
 * Deletes from a target's versions folder the run folders that began before a cutoff counted back
 * from `now`. The old names are first gathered in one listing, then each tree is removed through
 * the same open handle. A tree that can't be removed joins the failures, and the next one is still
 * tried.
 */
#include "engine/pass/OldVersions.h"

#include <vector>

#include "engine/pass/VersionNames.h"
#include "engine/platform/Paths.h"

namespace morvex {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// The run folders of `versions` that started before `before`.
std::vector<std::string> runsBefore(const platform::FolderHandle& versions, std::int64_t before,
                                    FailureList& failures) {
    std::vector<std::string> old;
    const auto why = platform::readFolder(versions, [&](const platform::FolderEntryView& entry) {
        if (entry.kind != platform::EntryKind::Folder) return;
        // The age comes from the folder's name alone; a name that yields no time is skipped.
        const auto started = runFolderTime(std::string_view(entry.name));
        if (started && *started < before) old.emplace_back(entry.name);
    });
    // A listing that fails is reported, yet the names gathered until then are still returned for
    // removal.
    if (why) failures.push_back({versions.path(), FailureKind::OldVersionsNotRemoved, *why, {}});
    return old;
}

}  // namespace

void removeOldVersions(const std::string& target, platform::FileId targetId, int days,
                       std::int64_t now, VersionCounts& counts, FailureList& failures) {
    // Named by the versions folder: the target's own failures the walk has listed.
    const std::string folder = platform::joinPath(target, kVersionsFolder);
    const auto fail = [&](const platform::SysError& why) {
        failures.push_back({folder, FailureKind::OldVersionsNotRemoved, why, {}});
    };
    auto top = platform::openFolder(target);
    if (!top) return fail(top.error());
    // The path may lead to another folder by now: then nothing is removed and no failure is
    // listed.
    if (top->info().id != targetId) return;
    // Without a versions folder there is nothing to remove; a file of the name is the user's.
    const auto info = top->entryInfo(std::string(kVersionsFolder));
    if (!info || info->kind != platform::EntryKind::Folder) {
        if (!info && !info.error().notFound()) fail(info.error());
        return;
    }
    auto versions = platform::openSubfolder(*top, std::string(kVersionsFolder));
    if (!versions) return fail(versions.error());
    // 30 days put the cutoff 2,592,000 seconds before `now`; a run started exactly then stays.
    // With 0 days, each run started before `now` goes.
    const std::int64_t before = now - static_cast<std::int64_t>(days) * kSecondsPerDay;
    for (const auto& name : runsBefore(*versions, before, failures)) {
        platform::RemovedTree removed;
        const auto why = platform::removeTree(*versions, name, removed);
        // Added before `why` is looked at, so a removal that failed partway counts too.
        counts.removed += removed.files;
        counts.removedBytes += removed.bytes;
        if (why) failures.push_back({why->path, FailureKind::OldVersionsNotRemoved, *why, {}});
    }
}

}  // namespace morvex
