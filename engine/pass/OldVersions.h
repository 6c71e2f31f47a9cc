#pragma once
// The end of a backup removes the versions kept longer than the backup was asked to keep
// them.

#include <cstdint>
#include <string>

#include "engine/pass/PassSummary.h"
#include "engine/platform/FileSystem.h"

namespace morvex {

// Removes from the versions folder of `target` (the folder whose identity is `targetId`)
// the run folders whose start lies more than `days` days before `now`, counting what they
// held into `counts`. Only folders named exactly as a run's are touched, never anything
// else there, and never through a link. What can't be removed joins `failures`.
void removeOldVersions(const std::string& target, platform::FileId targetId, int days,
                       std::int64_t now, VersionCounts& counts, FailureList& failures);

}  // namespace morvex
