#pragma once
// Copying result files out ("kopieren"): each file into one folder under its own name, with
// the pass's atomic copy, overwriting what is there.

#include <string>
#include <vector>

#include "engine/pass/PassSummary.h"

namespace morvex {

// Copies every file of `sources`, in their order, to `folder`, separator, its name; a later
// file of the same name replaces an earlier one, and a file the folder held is replaced.
// Contents, time and permissions are kept; a link gives a file with the contents of what it
// points at, since a link in a flat folder would point elsewhere or nowhere. Listed, with
// the system's reason or what happened: each file that could not be copied, each result
// that a later one of the same name replaced, and each file of the folder that was replaced.
// The rest go on.
FailureList copyOut(const std::vector<std::string>& sources, const std::string& folder);

}  // namespace morvex
