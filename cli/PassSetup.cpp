/*
 * Puts the exception masks into a Workspace and moves folder views to their folders, before a
 * command uses either.
 */
#include "cli/PassSetup.h"

#include "engine/MorvexError.h"
#include "engine/filter/ExceptionsFile.h"
#include "engine/platform/FileSystem.h"

namespace morvex::cli {

void loadFilter(const CommandLine& line, Workspace& workspace) {
    if (line.noExceptions) {
        workspace.filtered().setFilterOn(false);
        return;
    }
    if (line.exceptionsFile) {
        workspace.exceptions() = loadExceptions(*line.exceptionsFile);
        return;
    }
    // The default file may be absent, so it is looked for first and the masks stay as they were
    // without it; a file named by option goes straight to loadExceptions.
    const std::string path = exceptionsFilePath();
    if (platform::entryInfo(path)) workspace.exceptions() = loadExceptions(path);
}

void enterFolder(FolderView& view, const std::string& folder) {
    if (!view.setDirectory(folder))
        throw MorvexError("Ordner " + folder + " kann nicht geöffnet werden");
}

}  // namespace morvex::cli
