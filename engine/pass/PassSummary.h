#pragma once
// What one pass did, for the window's error box and morvex-cli's summary line: counts, and
// every file it could not copy and every folder or entry it could not read, enter or create,
// each with what kind of failure it was and the system's code.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/SysError.h"

namespace morvex {

enum class FailureKind {
    FolderUnreadable,       // a folder can't be opened, listed or entered
    EntryUnreadable,        // a file's entry can't be looked at
    FolderNotCreated,       // a target folder can't be created
    FolderMoved,            // a folder was moved or replaced during the pass
    CopyFailed,             // a file can't be copied
    SourceChanged,          // a source changed while it was copied: no copy under its name
    PermissionsNotSet,      // a created folder can't get its source's permission bits
    FlushFailed,            // what was written can't be put on disk
    VerifyFailed,           // a copy read back differs from its source, or can't be read back
    ContentsUnreadable,     // a file can't be read for a comparison by contents
    ThreadsNotStarted,      // the system refused a thread the pass asked for: nothing walked
    ReplacedBySameName,     // "kopieren": a later result of the same name took its place
    AlreadyInFolder,        // "kopieren": the folder held a file of the name, now replaced
    VersionNotKept,         // the file a copy was to replace could not be kept: it stays
    ReservedName,           // a source entry has the name of the target's versions folder
    OldVersionsNotRemoved,  // kept versions past their time could not all be removed
};

struct Failure {
    std::string path;  // the file not copied, the folder not entered or created
    FailureKind kind;
    platform::SysError error;  // the call and the system's code, where the system failed
    std::string replacedBy;    // ReplacedBySameName: the result copied in its place
};

// A failure of `kind`, or of the kind the error's cause tells where it tells one.
inline Failure failureOf(std::string path, FailureKind kind, platform::SysError error) {
    if (error.cause == platform::Cause::FolderMovedOrReplaced) kind = FailureKind::FolderMoved;
    if (error.cause == platform::Cause::FileChangedWhileCopied) kind = FailureKind::SourceChanged;
    if (error.cause == platform::Cause::VersionNotKept) kind = FailureKind::VersionNotKept;
    return {std::move(path), kind, std::move(error), {}};
}

using FailureList = std::vector<Failure>;

// What a backup did with the files it replaced: kept, and older ones removed at its end.
struct VersionCounts {
    std::uint64_t kept = 0;
    std::uint64_t keptBytes = 0;
    std::uint64_t removed = 0;
    std::uint64_t removedBytes = 0;
    friend bool operator==(const VersionCounts&, const VersionCounts&) = default;
};

struct PassSummary {
    std::uint64_t entriesWalked = 0;  // every listing entry visited, "[.]" and "[..]" included
    std::uint64_t filesCopied = 0;
    std::uint64_t bytesCopied = 0;
    std::uint64_t foldersCreated = 0;
    VersionCounts versions;
    bool stopped = false;  // a stop was asked for: the walk ended early, the copy in hand left
    FailureList failures;
};

}  // namespace morvex
