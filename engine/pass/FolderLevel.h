#pragma once
// One level of a walk: a source folder and the target folder it is compared with, both held
// open, and their listings as read through those handles. Every write of the level goes
// through the handles. Below the first levels they are closed while a subfolder is walked,
// and found again through ".." on the way back, so the open folders don't grow with depth.
// A level's copies still queued when the walk leaves it keep it alive, and so do the
// permissions its created target folder is still to get.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/filter/ExceptionFilter.h"
#include "engine/listing/ListingEntries.h"
#include "engine/pass/LookAhead.h"
#include "engine/platform/FileSystem.h"

namespace morvex {

struct FolderLevel : std::enable_shared_from_this<FolderLevel> {
    std::string source;  // the paths, for results and messages
    std::string target;
    std::string relative;  // the target's path below the target's top, names split by '/'
    platform::FolderHandle sourceFolder;
    platform::FolderHandle targetFolder;
    ListingEntries sourceEntries;
    FilteredPositions passed;  // the source entries no mask keeps out
    ListingEntries targetEntries;
    bool written = false;               // the target's file system is noted for the flush
    bool lost = false;                  // a folder could not be found again after a subfolder
    bool localTime = false;             // the target's file system keeps local time (FAT)
    std::optional<EntryLooks> looks{};  // the entry in hand as looked at ahead, if it was
    std::size_t queued = 0;             // copies queued here and not yet reported

    FilteredEntries entries() const { return {sourceEntries, passed}; }
};

}  // namespace morvex
