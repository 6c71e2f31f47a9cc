#pragma once
// What a pass makes of a source file and the target's entry of the same name, from what
// lstat told of each: nothing more is looked at, so it is a plain function of the two.

#include "engine/platform/FileSystem.h"

namespace morvex {

enum class Verdict {
    Same,          // equal times: nothing to do
    New,           // the target has no such file
    Newer,         // the source is later
    Older,         // the target copy is later ("anders")
    SourceFailed,  // the source could not be looked at: a failure of the source's path
    TargetFailed,  // nor the target: a failure of the target's path
};

// Whether two entries of equal times may hold the same contents: only reading them tells,
// unless their kinds or sizes differ.
inline bool mayHoldSameContents(const platform::EntryInfo& a, const platform::EntryInfo& b) {
    return a.kind == b.kind && a.size == b.size;
}

// `target` gone (no such file) counts as new: it went since the target was listed, or the
// listing's entry was a folder "[x]" where the source has a file of that name. With
// `localTime` (the target's file system keeps local time, as FAT does), a target exactly an
// hour off its source, in either direction, and of the source's size is the same: a change
// of daylight saving time moved it, not a change of the file.
Verdict compareEntries(const platform::Result<platform::EntryInfo>& source,
                       const platform::Result<platform::EntryInfo>& target, bool localTime = false);

}  // namespace morvex
