#include "engine/pass/FolderWalk.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/pass/OldVersions.h"
#include "engine/pass/ReadSpeed.h"
#include "engine/pass/TargetNames.h"
#include "engine/pass/VersionNames.h"
#include "engine/platform/Drive.h"
#include "engine/platform/Paths.h"

namespace morvex {

namespace {

using platform::Overwrite;

// Created folders that wait for their copies before they get their permissions, each with
// its two folders open: beyond this many, the walk waits for the copies.
constexpr std::size_t kMostFoldersWaiting = 64;

unsigned helpers(unsigned threads) {
    return threads > 1 ? threads - 1 : 0;
}

// How many levels above the walk keep their two folders open: a walk climbing back to them
// then opens nothing. A quarter of the descriptors left beside a reserve for the copies and
// the folders waiting for their permissions; none where the limit is low.
std::size_t levelsHeldOpen(std::size_t openFiles) {
    constexpr std::size_t kMostLevels = 64;
    constexpr std::size_t kReserved = 256;
    return openFiles > kReserved ? std::min(kMostLevels, (openFiles - kReserved) / 8) : 0;
}

std::int64_t secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The name of the target's folder `name` below `parent`, as the versions folder repeats it.
std::string relativePath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

FolderWalk::FolderWalk(const PassRequest& request, PassListener& listener)
    : request_(request),
      kind_(request.options.kind),
      stop_(request.options.stop),
      contents_(kind_ == PassKind::Check && request.options.contents),
      verify_(kind_ == PassKind::Backup && request.options.verify),
      keepVersionsDays_(kind_ == PassKind::Backup ? request.options.keepVersionsDays : 0),
      started_(secondsNow()),
      levelsHeldOpen_(levelsHeldOpen(platform::openFilesLimit())),
      filter_(request.masks, request.options.masksOn),
      report_(listener),
      permissions_(report_),
      contentReads_(pool_, stop_),
      verification_(contentReads_, report_, stop_),
      copies_(kind_ == PassKind::Backup ? &pool_ : nullptr, stop_, report_, permissions_, written_,
              verify_ ? &verification_ : nullptr),
      lookAhead_(pool_, kind_ == PassKind::Backup, contents_ ? &contentReads_ : nullptr),
      warmer_(pool_),
      reader_(pool_) {}

void FolderWalk::run() {
    if (!startPool()) return;
    if (const auto top = openStartFolders()) {
        // The records of their files are read from the disk while the walk lists them.
        warmer_.start({{request_.source, request_.target, false}}, blockDevices_);
        walkLevel(*top, true);
        copies_.settle(true);
        report_.summary().versions = versions_ ? versions_->counts() : VersionCounts{};
        if (keepVersionsDays_ > 0 && !report_.wasStopped()) removeOldVersions();
    }
    flush();
    if (verify_ && !report_.wasStopped()) verifyCopies();
}

// The walk waits for the listing at once and for the looks ahead soon; it waits for a copy
// only when many are queued, and never for the folders read ahead.
bool FolderWalk::startPool() {
    std::vector<WorkSource*> sources{&reader_, &lookAhead_};
    if (contents_ || verify_) sources.push_back(&contentReads_);
    if (kind_ == PassKind::Backup) sources.push_back(&copies_.queue());
    sources.push_back(&warmer_);
    pool_.start(helpers(request_.options.threads), std::move(sources));
    if (const int code = pool_.startError()) {
        fail(request_.source, FailureKind::ThreadsNotStarted,
             {"pthread_create", request_.source, code});
        return false;
    }
    return true;
}

// A start folder that can't be opened, listed and entered is a failure: it would read as
// empty, and the walk would find nothing there without a word.
std::shared_ptr<FolderLevel> FolderWalk::openStartFolders() {
    auto top = std::make_shared<FolderLevel>();
    top->source = request_.source;
    top->target = request_.target;
    bool opened = true;
    for (auto [path, handle] : {std::pair{&top->source, &top->sourceFolder},
                                std::pair{&top->target, &top->targetFolder}}) {
        auto folder = platform::openFolder(*path);
        if (!folder) {
            fail(*path, FailureKind::FolderUnreadable, folder.error());
            opened = false;
            continue;
        }
        if (auto why = platform::folderAccess(*folder))
            fail(*path, FailureKind::FolderUnreadable, *why);
        *handle = std::move(*folder);
    }
    if (!opened) return nullptr;
    // A source subfolder that is the target itself is never walked: copies never nest.
    targetRoot_ = top->targetFolder.info().id;
    top->localTime = platform::keepsLocalTime(top->targetFolder);
    blockDevices_ =
        platform::onBlockDevice(top->sourceFolder) && platform::onBlockDevice(top->targetFolder);
    if (keepVersionsDays_ > 0) versions_.emplace(request_.target, *targetRoot_, started_);
    return top;
}

void FolderWalk::walkLevel(FolderLevel& level, bool top) {
    if (!top) warmer_.reached(level.source);
    report_.walkingIn(level.source);
    if (!readListings(level)) return;
    level.passed = filter_.pick(level.sourceEntries);
    // The warmer rests while the folders come from the cache; a folder read from the disk
    // wakes it again from here.
    if (top || (!listingsCached_ && warmer_.resting())) startWarming(level);
    if (kind_ == PassKind::Backup) removeLeftovers(level);
    walkEntries(level);
    // The level's queued copies may still be made after the walk has left it; its listings
    // are no longer needed.
    level.sourceEntries = {};
    level.targetEntries = {};
    level.passed = {};
}

// The target's listing is read beside the source's, unless the last folders came from the
// cache. A folder that could not be read lists nothing, and against a target that could not
// be read every file would look new: neither is walked.
bool FolderWalk::readListings(FolderLevel& level) {
    if (listingsCached_) {
        reader_.ask(level.targetFolder);
    } else {
        reader_.start(level.targetFolder);
    }
    const auto started = std::chrono::steady_clock::now();
    const auto sourceError = listFolderEntries(level.sourceFolder, level.sourceEntries);
    listingsCached_ =
        readFromCache(std::chrono::steady_clock::now() - started, level.sourceEntries.size(),
                      platform::onBlockDevice(level.sourceFolder));
    ListingRead target = reader_.take();
    level.targetEntries = std::move(target.entries);
    if (sourceError) fail(level.source, FailureKind::FolderUnreadable, *sourceError);
    if (target.error) fail(level.target, FailureKind::FolderUnreadable, *target.error);
    return !sourceError && !target.error;
}

void FolderWalk::walkEntries(FolderLevel& level) {
    const FilteredEntries entries = level.entries();
    const TargetNames targets(level.targetEntries, entries);
    // A descent stops the looks ahead (it closes this level's folders); they go on after it.
    const LookAheadStop stopLooking(lookAhead_);
    for (std::size_t i = 0; i < entries.size() && !level.lost && !stopAsked(); ++i) {
        if (!lookAhead_.active())
            lookAhead_.start(level.sourceFolder, level.targetFolder, entries, targets, i);
        report_.step();
        level.looks = lookAhead_.take(i);
        visit(level, i, targets.has(i));
    }
}

// The subfolders the walk enters first are those the filter lets through: what lies below
// them, the warmer finds itself.
void FolderWalk::startWarming(const FolderLevel& level) {
    std::vector<FolderPair> folders;
    const FilteredEntries entries = level.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view name = entries.name(i);
        if (!entries.isFolder(i) || name == "." || name == "..") continue;
        folders.push_back({platform::subfolderPath(level.source, name),
                           platform::subfolderPath(level.target, name)});
    }
    warmer_.start(std::move(folders), blockDevices_);
}

bool FolderWalk::stopAsked() {
    if (stop_ && stop_->load(std::memory_order_relaxed)) report_.stopped();
    return report_.wasStopped();
}

void FolderWalk::visit(FolderLevel& level, std::size_t index, bool inTarget) {
    const FilteredEntries entries = level.entries();
    if (reservedName(level, entries.name(index))) return;
    if (!entries.isFolder(index)) return fileSteps(level, inTarget, entries[index]);
    const std::string_view name = entries.name(index);
    if (name != "." && name != "..") enterSubfolder(level, std::string(name));
}

// The target's versions folder is morvex's own: a source entry of its name at the top is
// neither compared nor backed up into it.
bool FolderWalk::reservedName(const FolderLevel& level, std::string_view name) {
    if (!level.relative.empty() ||
        platform::caseFolded(name) != platform::caseFolded(kVersionsFolder)) {
        return false;
    }
    fail(platform::joinPath(level.source, name), FailureKind::ReservedName, {});
    return true;
}

void FolderWalk::enterSubfolder(FolderLevel& level, const std::string& name) {
    // Opened without following a link, by name in the folders held open: a link put in
    // place of a folder, before or during the pass, never leads the walk elsewhere.
    auto sourceFolder = platform::openSubfolder(level.sourceFolder, name);
    if (!sourceFolder) {
        return fail(sourceFolder.error().path, FailureKind::FolderUnreadable, sourceFolder.error());
    }
    if (sourceFolder->info().id == targetRoot_) return;
    const unsigned permissions = sourceFolder->info().permissions;
    bool toSet = false;
    auto targetFolder = targetSubfolder(level, name, permissions, toSet);
    if (!targetFolder) {
        return fail(targetFolder.error().path, FailureKind::FolderNotCreated, targetFolder.error());
    }
    const auto child = std::make_shared<FolderLevel>();
    child->source = platform::subfolderPath(level.source, name);
    child->target = platform::subfolderPath(level.target, name);
    child->relative = relativePath(level.relative, name);
    child->sourceFolder = std::move(*sourceFolder);
    child->targetFolder = std::move(*targetFolder);
    // A file system mounted inside the target is asked for itself.
    child->localTime = child->targetFolder.info().id.device == level.targetFolder.info().id.device
                           ? level.localTime
                           : platform::keepsLocalTime(child->targetFolder);
    // The descent takes the looks ahead, and may close this level's folders: no thread may
    // use them meanwhile.
    copies_.settle(level.queued > 0);
    lookAhead_.stop();
    const auto sourceAccess = platform::folderAccess(child->sourceFolder);
    const auto targetAccess = platform::folderAccess(child->targetFolder);
    if (const auto& why = targetAccess ? targetAccess : sourceAccess) {
        fail(why->path, FailureKind::FolderUnreadable, *why);
    } else {
        descend(level, *child);
    }
    if (toSet) {
        permissions_.setAfter(child, permissions, copies_.asked());
        if (permissions_.waiting() > kMostFoldersWaiting) copies_.settle(true);
        permissions_.copiesReported(copies_.reported());
    }
}

// Whether the target holds the folder is asked of the file system, not of the target's
// listing, where a file named "[name]" reads the same as the folder. `toSet`: the folder is
// to get the source's bits once filled, since the walk created it now or a killed backup
// did.
platform::Result<platform::FolderHandle> FolderWalk::targetSubfolder(FolderLevel& level,
                                                                     const std::string& name,
                                                                     unsigned permissions,
                                                                     bool& toSet) {
    auto opened = platform::openSubfolder(level.targetFolder, name);
    // A check changes nothing that stands; a backup repairs what a killed one left.
    if (opened && kind_ == PassKind::Backup) {
        toSet = leftWhileFilled(opened->info().permissions, permissions);
    }
    if (opened || opened.error().code != static_cast<int>(std::errc::no_such_file_or_directory)) {
        return opened;
    }
    const unsigned filled = bitsWhileFilled(permissions);
    if (auto why = platform::createSubfolder(level.targetFolder, name, filled)) return *why;
    toSet = true;
    report_.folderCreated();
    copies_.noteWrite(level);
    opened = platform::openSubfolder(level.targetFolder, name);
    // The umask may have kept some bits back.
    if (opened && (opened->info().permissions & 0777) != filled) {
        if (auto why = platform::setPermissions(*opened, filled)) {
            report_.failure(why->path, FailureKind::PermissionsNotSet, *why);
        }
    }
    return opened;
}

// Walks the child. Near the top this level's folders stay open meanwhile; deeper they are
// closed, then opened again from the child, each only if it still is the folder the walk
// left.
void FolderWalk::descend(FolderLevel& level, FolderLevel& child) {
    if (depth_ < levelsHeldOpen_) {
        ++depth_;
        walkLevel(child, false);
        --depth_;
        return report_.walkingIn(level.source);
    }
    const auto sourceId = level.sourceFolder.info().id;
    const auto targetId = level.targetFolder.info().id;
    level.sourceFolder.close();
    level.targetFolder.close();
    walkLevel(child, false);
    auto source = platform::openParent(child.sourceFolder, level.source, sourceId);
    auto target = platform::openParent(child.targetFolder, level.target, targetId);
    if (!source || !target) {
        level.lost = true;
        const auto& why = source ? target.error() : source.error();
        return fail(why.path, FailureKind::FolderUnreadable, why);
    }
    level.sourceFolder = std::move(*source);
    level.targetFolder = std::move(*target);
    report_.walkingIn(level.source);
}

void FolderWalk::fileSteps(FolderLevel& level, bool inTarget, CStringView name) {
    const auto kind = compare(level, inTarget, name);
    if (!kind) return;
    if (kind_ == PassKind::Check) return report_.result(*kind, level.source, name);
    if (*kind == ResultKind::Different) return;
    report_.result(*kind, level.source, name);
    copies_.copy(level, name, *kind == ResultKind::New ? Overwrite::No : Overwrite::Yes,
                 keeperFor(level, *kind));
}

// Only a "neuer" replaces what it finds, and only a backup that keeps versions keeps it.
platform::KeepReplaced FolderWalk::keeperFor(const FolderLevel& level, ResultKind kind) {
    if (!versions_ || kind != ResultKind::Newer) return {};
    return versions_->keeperFor(level.relative);
}

void FolderWalk::removeOldVersions() {
    FailureList failures;
    morvex::removeOldVersions(request_.target, *targetRoot_, keepVersionsDays_, started_,
                              report_.summary().versions, failures);
    for (auto& failure : failures) fail(std::move(failure.path), failure.kind, failure.error);
}

// A file the target lacks needs no look at its time; the copy reads the file itself.
std::optional<ResultKind> FolderWalk::compare(FolderLevel& level, bool inTarget, CStringView name) {
    if (!inTarget) return ResultKind::New;
    const auto source = level.looks ? level.looks->source : level.sourceFolder.entryInfo(name);
    const auto target = level.looks && level.looks->target ? std::move(*level.looks->target)
                                                           : level.targetFolder.entryInfo(name);
    switch (compareEntries(source, target, level.localTime)) {
        case Verdict::Same:
            return contents_ ? compareContents(level, *source, *target, name) : std::nullopt;
        case Verdict::New:
            return ResultKind::New;
        case Verdict::Newer:
            return ResultKind::Newer;
        case Verdict::Older:
            return ResultKind::Different;
        case Verdict::SourceFailed:
            fail(platform::joinPath(level.source, name), FailureKind::EntryUnreadable,
                 source.error());
            return std::nullopt;
        case Verdict::TargetFailed:
            fail(platform::joinPath(level.target, name), FailureKind::EntryUnreadable,
                 target.error());
            return std::nullopt;
    }
    return std::nullopt;
}

// Read ahead where the looks ahead asked for it, else here and now. A side that can't be
// read is a failure, never taken for equal.
std::optional<ResultKind> FolderWalk::compareContents(FolderLevel& level,
                                                      const platform::EntryInfo& source,
                                                      const platform::EntryInfo& target,
                                                      CStringView name) {
    if (!mayHoldSameContents(source, target)) return ResultKind::Contents;
    const auto from = platform::ReadFrom::Cache;
    const auto& tickets = level.looks ? level.looks->contents : std::nullopt;
    const auto sourceDigest = tickets ? contentReads_.take(tickets->source)
                                      : contentDigest(level.sourceFolder, name, from, stop_);
    const auto targetDigest = tickets ? contentReads_.take(tickets->target)
                                      : contentDigest(level.targetFolder, name, from, stop_);
    const bool sourceRead = readable(sourceDigest, level.source, name);
    if (!readable(targetDigest, level.target, name) || !sourceRead) return std::nullopt;
    return *sourceDigest == *targetDigest ? std::nullopt : std::optional(ResultKind::Contents);
}

bool FolderWalk::readable(const platform::Result<ContentDigest>& digest, const std::string& folder,
                          CStringView name) {
    if (digest) return true;
    // A read cut short by a stop is no failure: the walk ends at the next entry.
    if (platform::isStopped(digest.error())) {
        report_.stopped();
    } else {
        fail(platform::joinPath(folder, name), FailureKind::ContentsUnreadable, digest.error());
    }
    return false;
}

// Only a temporary file of a morvex copy that has ended goes, and not even that when the
// source folder has a file of that very name: then it is a file the user backs up. One
// that can't be removed stays for a later pass; no copy depends on it.
void FolderWalk::removeLeftovers(FolderLevel& level) {
    for (std::size_t i = 0; i < level.targetEntries.size(); ++i) {
        const CStringView name = level.targetEntries[i];
        if (!level.targetEntries.isFolder(i) && platform::isLeftoverName(name) &&
            !level.sourceEntries.holdsFile(name) &&
            !platform::removeFile(level.targetFolder, name)) {
            copies_.noteWrite(level);
        }
    }
}

// What the walk wrote is put on disk; a flush that fails is a failure.
void FolderWalk::flush() {
    for (const auto& error : written_.flush()) fail(error.path, FailureKind::FlushFailed, error);
}

// The times given to copies that failed their proof are flushed in turn.
void FolderWalk::verifyCopies() {
    verification_.run(written_);
    flush();
}

void FolderWalk::fail(std::string path, FailureKind kind, const platform::SysError& error) {
    // The failures of the copies queued before come first.
    copies_.settle(true);
    report_.failure(std::move(path), kind, error);
}

}  // namespace morvex
