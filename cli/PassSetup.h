#pragma once
// Bringing a Workspace into the state a command needs: the exception masks the options
// ask for, and views on the folders given. Failures raise MorvexError; nothing is walked.

#include <string>

#include "cli/CommandLine.h"
#include "engine/Workspace.h"

namespace morvex::cli {

// --no-exceptions switches the filter off; --exceptions FILE loads that file; otherwise
// the mask file in the settings folder, when there is one.
void loadFilter(const CommandLine& line, Workspace& workspace);

// Moves the view to `folder`, or raises "Ordner <folder> kann nicht geöffnet werden".
void enterFolder(FolderView& view, const std::string& folder);

}  // namespace morvex::cli
