#pragma once
// Copying result files out ("kopieren"): each file into one folder under its own name, with
// the pass's atomic copy, overwriting what is there.

#include <string>
#include <vector>

#include "engine/pass/PassSummary.h"

namespace morvex {

// Copies every file of `sources`, in their order, to `folder`, separator, its name; a later
// file of the same name replaces an earlier one. Contents, time and permissions are kept.
// Each file that could not be copied is listed with the system's reason; the rest go on.
FailureList copyOut(const std::vector<std::string>& sources, const std::string& folder);

}  // namespace morvex
