#pragma once
// The walk of one pass (CheckFolder, BackupFolder): compares the filtered source listing
// with the target listing, records results and, in a backup, copies; it descends by
// moving both folder views into a subfolder and back, one folder at a time, so that it
// holds only the folders on its current path.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Workspace.h"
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
    FolderWalk(Workspace& workspace, PassState& state, PassListener& listener, PassKind kind);

    // One walk call: the entries the filtered source listing holds now, against the target
    // listing, each subfolder by a nested call. Both views are back on their folders when
    // it returns, and the target view has been read afresh to show the copies.
    void walkCurrentFolder();

    // Records a failure for a view's folder that can't be listed: it would read as empty,
    // and the walk would find nothing there without a word.
    void checkStartFolders();

    PassSummary& summary() { return summary_; }

private:
    // The two folders of one call, held open for looking up their entries.
    struct Here {
        std::string source;  // S: the source view's folder during this call
        std::string target;  // T: the target view's folder during this call
        platform::OpenFolder sourceFolder{source};
        platform::OpenFolder targetFolder{target};
        bool targetChanged = false;                         // a name added to T or removed from it
        std::shared_ptr<const std::string> sharedSource{};  // S for the result rows, made once
    };

    void visit(Here& here, const TargetNames& targets, const std::string& entry, bool repeat);
    void folderSteps(Here& here, const TargetNames& targets, const std::string& entry,
                     const platform::EntryInfo& source);
    void fileSteps(Here& here, const TargetNames& targets, const std::string& entry);
    std::optional<ResultKind> compare(const Here& here, const TargetNames& targets,
                                      const std::string& entry);
    void record(Here& here, ResultKind kind, const std::string& entry);
    void copy(Here& here, const std::string& entry, platform::Overwrite overwrite);
    void removeLeftovers(Here& here);
    // False, with the failure listed, when the listing's last refill could not read it.
    bool readWhole(const FolderListing& listing);
    void step();
    void fail(std::string path, const platform::SysError& error);

    Workspace& workspace_;
    PassState& state_;
    PassListener& listener_;
    PassKind kind_;
    std::optional<platform::FileId> targetRoot_;
    PassSummary summary_;
    std::chrono::steady_clock::time_point lastBreath_{};
};

}  // namespace morvex
