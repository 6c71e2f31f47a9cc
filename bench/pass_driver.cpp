// Runs one check or backup pass from the command line, so that bench/compare.sh can time
// the passes beside rsync and cp until morvex-cli takes its place.
//
//   bench_pass check|backup SOURCE TARGET
//
// Prints one summary line on stderr; exits 1 when something failed, 2 on a usage error.

#include <cstdio>
#include <string>

#include "engine/MorvexError.h"
#include "engine/Workspace.h"
#include "engine/pass/Passes.h"
#include "engine/platform/FileSystem.h"

int main(int argc, char** argv) {
    using namespace morvex;
    const std::string command = argc == 4 ? argv[1] : "";
    if (command != "check" && command != "backup") {
        std::fprintf(stderr, "usage: bench_pass check|backup SOURCE TARGET\n");
        return 2;
    }
    try {
        Workspace workspace(platform::currentFolder());
        for (auto* view : {&workspace.sourceView(), &workspace.targetView()}) {
            const char* folder = view == &workspace.sourceView() ? argv[2] : argv[3];
            if (!view->setDirectory(folder)) {
                std::fprintf(stderr, "cannot enter %s\n", folder);
                return 2;
            }
        }
        // The workspace is not shown: the pass reads both listings once, when it starts.
        PassState state;
        PassListener quiet;
        const auto summary = Passes(workspace, state, quiet)
                                 .run(command == "check" ? PassKind::Check : PassKind::Backup);
        std::fprintf(stderr,
                     "%zu results, %llu entries, %llu files copied, %llu bytes, %zu failed\n",
                     state.results.count(), static_cast<unsigned long long>(summary.entriesWalked),
                     static_cast<unsigned long long>(summary.filesCopied),
                     static_cast<unsigned long long>(summary.bytesCopied), summary.failures.size());
        for (const auto& failure : summary.failures) {
            std::fprintf(stderr, "%s\t%s\n", failure.path.c_str(), failure.reason.c_str());
        }
        return summary.failures.empty() ? 0 : 1;
    } catch (const MorvexError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
