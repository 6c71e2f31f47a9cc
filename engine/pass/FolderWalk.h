#pragma once
// The walk of one pass: opens the two folders it is asked for, lists each level through the
// handles it holds, compares the source entries the masks let through with the target's,
// records results and, in a backup, copies and creates folders; depth first, in listing
// order. What it does, it tells its listener through a PassReport.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/pass/ContentReads.h"
#include "engine/pass/CopyVerification.h"
#include "engine/pass/EntryComparison.h"
#include "engine/pass/FolderLevel.h"
#include "engine/pass/FolderPermissions.h"
#include "engine/pass/FolderWarmer.h"
#include "engine/pass/KeptVersions.h"
#include "engine/pass/ListingReader.h"
#include "engine/pass/LookAhead.h"
#include "engine/pass/PassListener.h"
#include "engine/pass/PassReport.h"
#include "engine/pass/PassRequest.h"
#include "engine/pass/ResultKind.h"
#include "engine/pass/WalkCopies.h"
#include "engine/pass/WorkPool.h"

namespace morvex {

class FolderWalk {
public:
    // With more than one thread, the others form a pool: they read the target's listing as
    // the walk enters a folder, look at the entries of each folder ahead of the walk, in a
    // backup copy its small files while the walk goes on, and read the folders it enters
    // next, in that order of urgency. A check by contents has them read the files of equal
    // times ahead of the walk; a verified backup, its copies after the flush.
    FolderWalk(const PassRequest& request, PassListener& listener);
    // The pool's threads work in the parts declared after it: they end before those do.
    ~FolderWalk() { pool_.end(); }
    FolderWalk(const FolderWalk&) = delete;
    FolderWalk& operator=(const FolderWalk&) = delete;

    // The whole walk from the two folders asked for, what it wrote flushed to disk. A
    // malformed exception mask raises MaskError where it is first tested.
    void run();

    PassSummary& summary() { return report_.summary(); }

private:
    bool startPool();
    std::shared_ptr<FolderLevel> openStartFolders();
    void walkLevel(FolderLevel& level, bool top);
    bool readListings(FolderLevel& level);
    void walkEntries(FolderLevel& level);
    void startWarming(const FolderLevel& level);
    bool stopAsked();
    void visit(FolderLevel& level, std::size_t index, bool inTarget);
    void enterSubfolder(FolderLevel& level, const std::string& name);
    platform::Result<platform::FolderHandle> targetSubfolder(FolderLevel& level,
                                                             const std::string& name,
                                                             unsigned permissions, bool& toSet);
    void descend(FolderLevel& level, FolderLevel& child);
    bool reservedName(const FolderLevel& level, std::string_view name);
    void fileSteps(FolderLevel& level, bool inTarget, CStringView name);
    platform::KeepReplaced keeperFor(const FolderLevel& level, ResultKind kind);
    void removeOldVersions();
    std::optional<ResultKind> compare(FolderLevel& level, bool inTarget, CStringView name);
    std::optional<ResultKind> compareContents(FolderLevel& level, const platform::EntryInfo& source,
                                              const platform::EntryInfo& target, CStringView name);
    bool readable(const platform::Result<ContentDigest>& digest, const std::string& folder,
                  CStringView name);
    void verifyCopies();
    void removeLeftovers(FolderLevel& level);
    void flush();
    void fail(std::string path, FailureKind kind, const platform::SysError& error);

    const PassRequest& request_;
    const PassKind kind_;
    const std::atomic<bool>* stop_;
    const bool contents_;         // a check by contents
    const bool verify_;           // a backup that proves its copies
    const int keepVersionsDays_;  // a backup's; 0 keeps none
    const std::int64_t started_;  // seconds since the epoch
    const std::size_t levelsHeldOpen_;
    std::size_t depth_ = 0;  // levels held open above the one walked
    ExceptionFilter filter_;
    std::optional<platform::FileId> targetRoot_;
    std::optional<KeptVersions> versions_;
    // Each of these refers to the ones declared before it.
    PassReport report_;
    FolderPermissions permissions_;
    platform::WrittenFileSystems written_;
    WorkPool pool_;
    ContentReads contentReads_;
    CopyVerification verification_;
    WalkCopies copies_;
    LookAhead lookAhead_;
    FolderWarmer warmer_;
    ListingReader reader_;
    bool listingsCached_ = false;  // the last source listing came from the system's cache
    bool blockDevices_ = false;    // both start folders, for the warmer, which reads by path
};

}  // namespace morvex
