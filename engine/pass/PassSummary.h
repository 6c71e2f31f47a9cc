#pragma once
// What one pass did, for the window's error box and morvex-cli's summary line: counts, and
// every file it could not copy and every folder or entry it could not read, enter or create.

#include <cstdint>
#include <string>
#include <vector>

namespace morvex {

struct Failure {
    std::string path;    // the file not copied, the folder not entered or created
    std::string reason;  // the system's own wording
};

using FailureList = std::vector<Failure>;

struct PassSummary {
    std::uint64_t entriesWalked = 0;  // every listing entry visited, "[.]" and "[..]" included
    std::uint64_t filesCopied = 0;
    std::uint64_t bytesCopied = 0;
    std::uint64_t foldersCreated = 0;
    bool stopped = false;  // a stop was asked for: the walk ended early, the copy in hand left
    FailureList failures;
};

}  // namespace morvex
