#pragma once
// The walk of one pass: compares the filtered source listing with the target listing,
// records results and, in a backup, copies; it descends by moving both folder views into a
// subfolder and back. Every write goes through open handles of the two folders of the level
// being walked; the levels above are closed meanwhile and found again through "..", so the
// open handles don't grow with depth.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Workspace.h"
#include "engine/pass/CopyQueue.h"
#include "engine/pass/FolderWarmer.h"
#include "engine/pass/ListingReader.h"
#include "engine/pass/LookAhead.h"
#include "engine/pass/PassListener.h"
#include "engine/pass/PassState.h"
#include "engine/pass/PassSummary.h"
#include "engine/pass/TargetNames.h"
#include "engine/platform/FileSystem.h"

namespace morvex {

enum class PassKind { Check, Backup };

class FolderWalk {
public:
    // The target view's folder now is the pass's target root: a source subfolder that is
    // that very folder is never walked, so that copies never nest.
    // `stop`, when given, is looked at between entries and inside long copies: once it is
    // set, the copy in hand is abandoned and the walk ends.
    // `threads` do the file-system work of the walk, its own thread included: with more than
    // one, the others look at the entries of each folder ahead of it and, in a backup, copy
    // its small files while the walk goes on; one more reads the folders it enters next, and
    // one the target's listing as the walk enters a folder.
    FolderWalk(Workspace& workspace, PassState& state, PassListener& listener, PassKind kind,
               const std::atomic<bool>* stop = nullptr, unsigned threads = 1);

    // One walk call: the entries the filtered source listing holds now, against the target
    // listing, each subfolder by a nested call. Both views are back on their folders when
    // it returns, and the target view has been read afresh to show the copies.
    void walkCurrentFolder();

    // Reads both listings afresh, the target's beside the source's: they may have been read
    // long ago, and a pass walks what the folders hold now.
    void readStartFolders();

    // Records a failure for a view's folder that can't be listed: it would read as empty,
    // and the walk would find nothing there without a word.
    void checkStartFolders();

    // Puts what the walk wrote on disk; a flush that fails is a failure.
    void flush();

    PassSummary& summary() { return summary_; }

private:
    // The two folders of one call, open for every look-up and write; both are closed while a
    // subfolder is walked. A call's copies still queued when it returns keep it alive, and so
    // do the permissions its created target folder is still to get.
    struct Here : std::enable_shared_from_this<Here> {
        std::string source;  // S: the source view's folder during this call
        std::string target;  // T: the target view's folder during this call
        platform::FolderHandle sourceFolder;
        platform::FolderHandle targetFolder;
        bool targetChanged = false;         // a name added to T or removed from it
        bool written = false;               // T's file system is noted for the flush
        bool lost = false;                  // T or S could not be found again after a subfolder
        std::optional<EntryLooks> looks{};  // the entry in hand as looked at ahead, if it was
        std::size_t queued = 0;             // copies queued here and not yet reported
    };
    // The permissions a created folder gets once the copies queued before are reported.
    struct Grant {
        std::shared_ptr<Here> folder;
        unsigned permissions;
        std::uint64_t after;  // copies queued when the walk left the folder
    };

    void walkFolder(Here& here);
    void startWarming(const Here& here);
    bool stopAsked();
    // `inTarget`: the target listing holds the entry too.
    void visit(Here& here, bool inTarget, CStringView entry, bool repeat);
    void folderSteps(Here& here, CStringView entry, const platform::EntryInfo& source);
    platform::Result<platform::FolderHandle> targetSubfolder(Here& here, const std::string& name,
                                                             unsigned permissions, bool& toGrant);
    platform::Status enterViews(const Here& child);
    void descend(Here& here, Here& child);
    void fileSteps(Here& here, bool inTarget, CStringView entry);
    std::optional<ResultKind> compare(Here& here, bool inTarget, CStringView entry);
    void record(Here& here, ResultKind kind, CStringView entry);
    void copy(Here& here, CStringView entry, platform::Overwrite overwrite);
    bool copyAside(Here& here, CStringView entry, platform::Overwrite overwrite);
    // Reports the copies the queue's threads have made, in the order queued, also those of
    // calls that have returned; with `wait`, all of them, waiting for each.
    void settleCopies(bool wait);
    // Gives created folders their permissions as their copies are reported; with `wait`,
    // once every queued copy is.
    void grantWhenCopied(bool wait);
    void finishCopy(Here& here, CStringView entry, platform::Overwrite overwrite,
                    const platform::Result<std::uint64_t>& copied);
    void removeLeftovers(Here& here);
    void noteWrite(Here& here);
    // False, with the failure listed, when the listing's last refill could not read it.
    bool readWhole(const FolderListing& listing);
    void step();
    void breatheWhenDue();
    void fail(std::string path, const platform::SysError& error);
    void report(std::string path, const platform::SysError& error);

    Workspace& workspace_;
    PassState& state_;
    PassListener& listener_;
    PassKind kind_;
    const std::atomic<bool>* stop_;
    std::optional<platform::FileId> targetRoot_;
    platform::WrittenFileSystems written_;
    PassSummary summary_;
    std::chrono::steady_clock::time_point lastBreath_{};
    LookAhead lookAhead_;
    // The call each queued copy belongs to, oldest first. Declared before the queue, so that
    // the queue's threads have ended before the folders they copy between are closed.
    std::deque<std::shared_ptr<Here>> queuedFor_;
    std::deque<Grant> grants_;
    std::uint64_t copiesReported_ = 0;  // and queuedFor_ those still to report
    CopyQueue copies_;
    FolderWarmer warmer_;
    ListingReader reader_;
};

}  // namespace morvex
