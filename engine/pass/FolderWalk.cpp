#include "engine/pass/FolderWalk.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/listing/ListingOrder.h"
#include "engine/platform/Paths.h"

namespace morvex {

namespace {

using platform::EntryKind;
using platform::Overwrite;

// Often enough for a window to look alive, rarely enough to cost nothing; the clock is
// looked at only every so many entries, the first included.
constexpr auto kBreathInterval = std::chrono::milliseconds(50);
constexpr std::uint64_t kEntriesPerClockLook = 16;
// Copied in one piece, with no news of its progress between: such a copy may be made by
// another thread.
constexpr std::uint64_t kSmallFile = 1 << 20;
// Created folders that wait for their copies before they get their permissions, each with
// its two folders open: beyond this many, the walk waits for the copies.
constexpr std::size_t kMostGrantsWaiting = 64;

// While the walk fills a folder it created, its owner may write into it whatever its
// source allows, and no one else gets more than the source gives; it gets the source's own
// bits once filled. A folder left so by a backup killed meanwhile is known by these bits
// at the next backup, which gives it its source's.
unsigned bitsWhileFilled(unsigned source) {
    return (source & 0777) | 0700;
}

bool leftWhileFilled(unsigned target, unsigned source) {
    return (target & 0777) == bitsWhileFilled(source) && (target & 0777) != (source & 0777);
}

bool isBracketed(std::string_view entry) {
    return entry.size() >= 2 && entry.front() == '[' && entry.back() == ']';
}

std::string_view innerName(std::string_view entry) {
    return entry.substr(1, entry.size() - 2);
}

platform::SysError errorOf(std::errc code, const char* call, const std::string& path) {
    return {call, path, static_cast<int>(code)};
}

// What the views and listings show in one folder, held while a subfolder is walked and
// moved back when the walk returns from it, also when an error ends the walk below.
// Moving the entries back rather than reading the folder again keeps the walk on the
// entries the folder held when the walk entered it, and costs nothing.
class HeldFolder {
public:
    explicit HeldFolder(Workspace& workspace)
        : workspace_(workspace),
          source_(workspace.sourceView().directory()),
          target_(workspace.targetView().directory()),
          sourceEntries_(workspace.sourceListing().takeEntries()),
          filtered_(workspace.filtered().takeEntries()),
          targetEntries_(workspace.targetListing().takeEntries()) {}
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    ~HeldFolder() {
        workspace_.sourceView().restore(std::move(source_), std::move(sourceEntries_));
        workspace_.filtered().restore(std::move(filtered_));
        workspace_.targetView().restore(std::move(target_), std::move(targetEntries_));
    }

private:
    Workspace& workspace_;
    std::string source_;
    std::string target_;
    ListingEntries sourceEntries_;
    FilteredListing::Positions filtered_;
    ListingEntries targetEntries_;
};

// Moves `view` into the folder `handle` holds, with its listing as `read` holds it, and
// makes sure it really shows that folder: a view that can't follow keeps its folder, and
// walking on would compare a subfolder against the wrong target or walk the current folder
// again.
platform::Status enterFolder(FolderView& view, const platform::FolderHandle& handle,
                             FolderRead read) {
    const std::string& folder = handle.path();
    if (auto why = platform::folderAccess(folder)) return why;
    if (!view.setDirectory(std::move(read))) {
        return errorOf(std::errc::no_such_file_or_directory, "opendir", folder);
    }
    const auto shown = platform::folderId(view.directory());
    if (!shown || *shown != handle.info().id) {
        return platform::SysError("opendir", folder,
                                  static_cast<int>(std::errc::no_such_file_or_directory),
                                  "der Ordner wurde während des Durchlaufs ersetzt");
    }
    return std::nullopt;
}

}  // namespace

FolderWalk::FolderWalk(Workspace& workspace, PassState& state, PassListener& listener,
                       PassKind kind, const std::atomic<bool>* stop, unsigned threads)
    : workspace_(workspace),
      state_(state),
      listener_(listener),
      kind_(kind),
      stop_(stop),
      lookAhead_(threads > 1 ? threads - 1 : 0, kind == PassKind::Backup),
      copies_(kind == PassKind::Backup && threads > 1 ? threads - 1 : 0, stop),
      warmer_(threads > 1 ? 1 : 0),
      reader_(threads > 1 ? 1 : 0) {
    if (auto id = platform::folderId(workspace.targetView().directory())) targetRoot_ = *id;
}

void FolderWalk::readStartFolders() {
    auto& source = workspace_.sourceView();
    auto& target = workspace_.targetView();
    // The records of their files are read from the disk meanwhile, for the walk to find.
    warmer_.start({{source.directory(), target.directory(), false}});
    reader_.start(target.directory(), workspace_.targetListing().takeEntries());
    source.reread(readListing(source.directory(), workspace_.sourceListing().takeEntries()));
    target.reread(reader_.take());
}

void FolderWalk::checkStartFolders() {
    for (const auto* view : {&workspace_.sourceView(), &workspace_.targetView()}) {
        if (view->listing().readError()) continue;  // the walk lists it
        if (auto why = platform::folderAccess(view->directory())) fail(view->directory(), *why);
    }
}

bool FolderWalk::readWhole(const FolderListing& listing) {
    if (!listing.readError()) return true;
    fail(listing.folder(), *listing.readError());
    return false;
}

void FolderWalk::walkCurrentFolder() {
    const auto shared = std::make_shared<Here>();
    Here& here = *shared;
    here.source = workspace_.sourceView().directory();
    here.target = workspace_.targetView().directory();
    for (auto [path, handle] : {std::pair{&here.source, &here.sourceFolder},
                                std::pair{&here.target, &here.targetFolder}}) {
        auto opened = platform::openFolder(*path);
        if (!opened) {
            const bool listed = std::any_of(summary_.failures.begin(), summary_.failures.end(),
                                            [&](const Failure& f) { return f.path == *path; });
            if (!listed) fail(*path, opened.error());
            return;
        }
        *handle = std::move(*opened);
    }
    startWarming(here);
    walkFolder(here);
    settleCopies(true);
    // Reading T again shows what the pass copied and created in it. When it added and removed
    // no name, the entries read at the start are what a read would give, and the subscribers
    // have been told to show them again in place of those of the subfolder walked last.
    if (here.targetChanged) workspace_.targetView().reread();
}

void FolderWalk::flush() {
    for (const auto& error : written_.flush()) fail(error.path, error);
}

void FolderWalk::walkFolder(Here& here) {
    // A folder that could not be read lists nothing, and against a target that could not be
    // read every file would look new: neither is walked.
    const bool sourceRead = readWhole(workspace_.sourceListing());
    if (!readWhole(workspace_.targetListing()) || !sourceRead) {
        return workspace_.targetListing().notify();
    }
    if (kind_ == PassKind::Backup) removeLeftovers(here);

    // The filtered listing is read by index throughout: a descent moves its entries out and
    // back, so every read sees the strings it held when this call began.
    const auto& entries = workspace_.filtered().entries();
    const TargetNames targets(workspace_.targetListing().entries(), entries);
    // A descent stops the looks ahead (it moves the entries out and closes this call's
    // folders); they go on after it.
    const LookAheadStop stopLooking(lookAhead_);
    for (std::size_t i = 0; i < entries.size() && !here.lost && !stopAsked(); ++i) {
        if (!lookAhead_.active())
            lookAhead_.start(here.sourceFolder, here.targetFolder, entries, targets, i);
        step();
        here.looks = lookAhead_.take(i);
        visit(here, targets.has(i), entries[i], i > 0 && entries[i] == entries[i - 1]);
    }
    // The copies queued here may still be made after the walk has left: their folders stay
    // open until they are reported. The subscribers are told to look at the listings again:
    // as the walk returns, the parent's entries take the place of this call's.
    workspace_.targetListing().notify();
}

// The subfolders the walk enters first are those the filter lets through: what lies below
// them, the warmer finds itself.
void FolderWalk::startWarming(const Here& here) {
    std::vector<FolderPair> folders;
    for (const auto& entry : workspace_.filtered().entries()) {
        if (!isBracketed(entry) || entry == "[.]" || entry == "[..]") continue;
        const std::string inner(innerName(entry));
        folders.push_back(
            {platform::joinPath(here.source, inner), platform::joinPath(here.target, inner)});
    }
    warmer_.start(std::move(folders));
}

bool FolderWalk::stopAsked() {
    if (stop_ && stop_->load(std::memory_order_relaxed)) summary_.stopped = true;
    return summary_.stopped;
}

void FolderWalk::visit(Here& here, bool inTarget, CStringView entry, bool repeat) {
    // Brackets only suggest a folder: a file may be named "[x]", even beside a folder x, and
    // the two then give the same entry twice; the first stands for the folder. What an
    // entry is, the file system decides, and "[.]" under the root is such a file.
    if (isBracketed(entry) && !repeat) {
        const std::string inner(innerName(entry));
        platform::Status folderError;
        if (inner == "." || inner == "..") {
            if (!platform::isRoot(here.source)) return;
        } else if (auto folder = here.sourceFolder.entryInfo(inner);
                   folder && folder->kind == EntryKind::Folder) {
            return folderSteps(here, entry, *folder);
        } else if (!folder) {
            folderError = folder.error();
        }
        // Only a file of the bracketed name can stand behind the entry now; with neither
        // that file nor the folder there, the folder has gone during the pass.
        if (auto file = here.sourceFolder.entryInfo(entry); !file) {
            if (folderError) return fail(platform::joinPath(here.source, inner), *folderError);
            return fail(platform::joinPath(here.source, entry), file.error());
        }
    }
    fileSteps(here, inTarget, entry);
}

void FolderWalk::folderSteps(Here& here, CStringView entry, const platform::EntryInfo& source) {
    if (source.id == targetRoot_) return;  // the target inside the source tree
    const std::string inner(innerName(entry));
    // Opened without following a link, by name in the folders held open: a link put in
    // place of a folder, before or during the pass, never leads the walk elsewhere.
    auto sourceFolder = platform::openSubfolder(here.sourceFolder, inner);
    if (!sourceFolder) return fail(sourceFolder.error().path, sourceFolder.error());
    bool toGrant = false;
    auto targetFolder = targetSubfolder(here, inner, source.permissions, toGrant);
    if (!targetFolder) return fail(targetFolder.error().path, targetFolder.error());
    const auto shared = std::make_shared<Here>();
    Here& child = *shared;
    child.sourceFolder = std::move(*sourceFolder);
    child.targetFolder = std::move(*targetFolder);
    // The entries looked at ahead move out of the listings now, and this call's folders
    // close for the descent: no thread may use them meanwhile.
    settleCopies(here.queued > 0);
    lookAhead_.stop();
    HeldFolder held(workspace_);
    if (auto why = enterViews(child)) {
        fail(why->path, *why);
    } else {
        child.source = workspace_.sourceView().directory();
        child.target = workspace_.targetView().directory();
        descend(here, child);
    }
    if (toGrant) {
        grants_.push_back({shared, source.permissions, copiesReported_ + queuedFor_.size()});
        grantWhenCopied(grants_.size() > kMostGrantsWaiting);
    }
}

// Private while it is filled, a created folder grants what its source grants once every copy
// queued before the walk left it is reported: at the place in the failure list where the
// walk would have set them itself.
void FolderWalk::grantWhenCopied(bool wait) {
    if (wait) settleCopies(true);
    while (!grants_.empty() && grants_.front().after <= copiesReported_) {
        const Grant grant = std::move(grants_.front());
        grants_.pop_front();
        // A folder the walk lost on its way back was listed then; it keeps the bits it was
        // filled with, and the next backup gives it its source's.
        if (!grant.folder->targetFolder.isOpen()) continue;
        if (auto why = platform::setPermissions(grant.folder->targetFolder, grant.permissions)) {
            report(why->path, *why);
        }
    }
}

// Whether T holds the folder is asked of the file system, not of T's listing, where a file
// named "[name]" reads the same as the folder. `toGrant`: the folder is to get the source's
// bits once filled, since the walk created it now or a killed backup did.
platform::Result<platform::FolderHandle> FolderWalk::targetSubfolder(Here& here,
                                                                     const std::string& name,
                                                                     unsigned permissions,
                                                                     bool& toGrant) {
    auto opened = platform::openSubfolder(here.targetFolder, name);
    // A check changes nothing that stands; a backup repairs what a killed one left.
    if (opened && kind_ == PassKind::Backup) {
        toGrant = leftWhileFilled(opened->info().permissions, permissions);
    }
    if (opened || opened.error().code != static_cast<int>(std::errc::no_such_file_or_directory)) {
        return opened;
    }
    const unsigned filled = bitsWhileFilled(permissions);
    if (auto why = platform::createSubfolder(here.targetFolder, name, filled)) return *why;
    toGrant = true;
    ++summary_.foldersCreated;
    here.targetChanged = true;
    noteWrite(here);
    opened = platform::openSubfolder(here.targetFolder, name);
    // The umask may have kept some bits back.
    if (opened && (opened->info().permissions & 0777) != filled) {
        if (auto why = platform::setPermissions(*opened, filled)) report(why->path, *why);
    }
    return opened;
}

// Moves both views into the child's folders; they read by path, so each must then show the
// very folder its handle holds, or the listings would not be the child's. The target's
// listing is read beside the source's.
platform::Status FolderWalk::enterViews(const Here& child) {
    warmer_.reached(child.sourceFolder.path());
    reader_.start(child.targetFolder.path());
    auto sourceEntered = enterFolder(workspace_.sourceView(), child.sourceFolder,
                                     readListing(child.sourceFolder.path()));
    auto targetEntered = enterFolder(workspace_.targetView(), child.targetFolder, reader_.take());
    return targetEntered ? targetEntered : sourceEntered;
}

// Walks the child with this call's folders closed, then opens them again from the child.
void FolderWalk::descend(Here& here, Here& child) {
    const auto sourceId = here.sourceFolder.info().id;
    const auto targetId = here.targetFolder.info().id;
    here.sourceFolder.close();
    here.targetFolder.close();
    walkFolder(child);
    auto source = platform::openParent(child.sourceFolder, here.source, sourceId);
    auto target = platform::openParent(child.targetFolder, here.target, targetId);
    if (!source || !target) {
        here.lost = true;
        const auto& why = source ? target.error() : source.error();
        return fail(why.path, why);
    }
    here.sourceFolder = std::move(*source);
    here.targetFolder = std::move(*target);
}

void FolderWalk::fileSteps(Here& here, bool inTarget, CStringView entry) {
    const auto kind = compare(here, inTarget, entry);
    if (!kind) return;
    if (kind_ == PassKind::Check) return record(here, *kind, entry);
    if (*kind == ResultKind::Different) return;
    record(here, *kind, entry);
    copy(here, entry, *kind == ResultKind::New ? Overwrite::No : Overwrite::Yes);
}

std::optional<ResultKind> FolderWalk::compare(Here& here, bool inTarget, CStringView entry) {
    // A file the target lacks needs no look at its time; the copy reads the file itself.
    if (!inTarget) return ResultKind::New;
    auto source = here.looks ? here.looks->source : here.sourceFolder.entryInfo(entry);
    if (!source) {
        fail(platform::joinPath(here.source, entry), source.error());
        return std::nullopt;
    }
    auto target = here.looks && here.looks->target ? std::move(*here.looks->target)
                                                   : here.targetFolder.entryInfo(entry);
    if (!target) {
        // Gone since the target folder was read, or the entry was a folder "[x]" where the
        // source has a file of that name: either way the file is not in the target.
        const auto missing = static_cast<int>(std::errc::no_such_file_or_directory);
        if (target.error().code == missing) return ResultKind::New;
        fail(platform::joinPath(here.target, entry), target.error());
        return std::nullopt;
    }
    switch (platform::compareFileTimes(source->modified, target->modified)) {
        case platform::TimeOrder::Later:
            return ResultKind::Newer;
        case platform::TimeOrder::Earlier:
            return ResultKind::Different;
        case platform::TimeOrder::Same:
            break;
    }
    return std::nullopt;
}

void FolderWalk::record(Here& here, ResultKind kind, CStringView entry) {
    listener_.resultAdded(state_.results.add(kind, here.source, entry));
}

void FolderWalk::copy(Here& here, CStringView entry, Overwrite overwrite) {
    if (copyAside(here, entry, overwrite)) return;
    // Every copy queued before this one is made and reported first, as if the walk had made
    // them itself.
    settleCopies(true);
    const platform::CopyControl control{stop_, [this](std::uint64_t bytes) {
                                            listener_.copyAdvanced(bytes);
                                            breatheWhenDue();
                                        }};
    finishCopy(here, entry, overwrite,
               platform::copyFile(here.sourceFolder, entry, here.targetFolder, overwrite, control));
}

// Small files are copied by the queue's threads; a large one stays with the walk, which
// tells how far it got and keeps the window alive meanwhile.
bool FolderWalk::copyAside(Here& here, CStringView entry, Overwrite overwrite) {
    if (!copies_.copies() || !here.looks) return false;
    const auto& source = here.looks->source;
    if (!source || source->kind != EntryKind::File || source->size > kSmallFile) return false;
    if (copies_.full()) {
        copies_.waitForRoom();
        settleCopies(false);
    }
    copies_.add(here.sourceFolder, here.targetFolder, std::string(entry), overwrite);
    queuedFor_.push_back(here.shared_from_this());
    ++here.queued;
    settleCopies(false);
    return true;
}

void FolderWalk::settleCopies(bool wait) {
    while (auto done = copies_.next(wait)) {
        const auto here = std::move(queuedFor_.front());
        queuedFor_.pop_front();
        --here->queued;
        finishCopy(*here, done->name, done->overwrite, done->copied);
        ++copiesReported_;
        grantWhenCopied(false);
    }
}

void FolderWalk::finishCopy(Here& here, CStringView entry, Overwrite overwrite,
                            const platform::Result<std::uint64_t>& copied) {
    if (!copied) {
        // A copy abandoned for a stop leaves nothing and is no failure: the next pass makes it.
        if (platform::isStopped(copied.error())) {
            summary_.stopped = true;
            return;
        }
        // Named by the side that failed: an unreadable source, or the target (or its
        // temporary file) that could not be written.
        const std::string from = platform::joinPath(here.sourceFolder.path(), entry);
        return report(copied.error().path == from ? platform::joinPath(here.source, entry)
                                                  : platform::joinPath(here.target, entry),
                      copied.error());
    }
    noteWrite(here);
    // A new name changes T's entries; a file copied over another leaves them as they were.
    if (overwrite == Overwrite::No) here.targetChanged = true;
    ++summary_.filesCopied;
    summary_.bytesCopied += *copied;
    listener_.fileCopied(platform::joinPath(here.target, entry), *copied);
}

void FolderWalk::removeLeftovers(Here& here) {
    // Only a temporary file of a morvex copy that has ended goes, and not even that when the
    // source folder has an entry of that very name: then it is a file the user backs up.
    // One that can't be removed stays for a later pass; no copy depends on it.
    const auto& source = workspace_.sourceListing().entries();
    for (const auto& entry : workspace_.targetListing().entries()) {
        if (platform::isLeftoverName(entry) &&
            !std::binary_search(source.begin(), source.end(), entry, listingLess) &&
            !platform::removeFile(here.targetFolder, entry)) {
            here.targetChanged = true;
            noteWrite(here);
        }
    }
}

void FolderWalk::noteWrite(Here& here) {
    if (here.written) return;
    written_.note(here.targetFolder);
    here.written = true;
}

void FolderWalk::step() {
    state_.progress.step();
    ++summary_.entriesWalked;
    listener_.progressChanged(state_.progress.position());
    if (summary_.entriesWalked % kEntriesPerClockLook == 1) breatheWhenDue();
}

void FolderWalk::breatheWhenDue() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastBreath_ >= kBreathInterval) {
        lastBreath_ = now;
        listener_.breathe();
    }
}

void FolderWalk::fail(std::string path, const platform::SysError& error) {
    // The failures of the copies queued before come first.
    settleCopies(true);
    report(std::move(path), error);
}

void FolderWalk::report(std::string path, const platform::SysError& error) {
    summary_.failures.push_back({std::move(path), error.reason()});
    listener_.failureAdded(summary_.failures.back());
}

}  // namespace morvex
