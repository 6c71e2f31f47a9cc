#include "cli/Commands.h"

#include <ostream>

#include "cli/PassSetup.h"
#include "engine/filter/Mask.h"
#include "engine/platform/FileSystem.h"
#include "settings/JobStore.h"

namespace morvex::cli {

int runJobs(std::ostream& out) {
    const settings::JobStore store{settings::ProfileFile(settings::SettingsFileName())};
    for (int slot = 0; slot < settings::kJobSlotCount; ++slot) {
        const std::string name = store.ReadJobName(slot);
        if (name.empty()) continue;
        const auto folders = store.ReadJobFolders(slot);
        out << slot << '\t' << name << '\t' << folders.source << '\t' << folders.target << '\n';
    }
    return kExitDone;
}

int runList(const CommandLine& line, std::ostream& out) {
    Workspace workspace(platform::currentFolder());
    loadFilter(line, workspace);
    enterFolder(workspace.sourceView(), line.operands[0]);
    workspace.sourceListing().show();
    for (const auto& entry : workspace.filtered().entries()) out << entry << '\n';
    return kExitDone;
}

int runMatch(const CommandLine& line, std::ostream& out) {
    const CompiledMask mask(line.operands[0]);
    for (std::size_t i = 1; i < line.operands.size(); ++i) {
        out << (mask.matches(line.operands[i]) ? '1' : '0') << '\t' << line.operands[i] << '\n';
    }
    return kExitDone;
}

}  // namespace morvex::cli
