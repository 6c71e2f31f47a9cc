#pragma once
// What a pass has found and done so far, as the window's summary line counts it: results of
// each kind, failures and the bytes its copies wrote.

#include <cstdint>

#include "engine/pass/ResultKind.h"

namespace morvex {

struct PassCounts {
    std::uint64_t newFiles = 0;
    std::uint64_t newerFiles = 0;
    std::uint64_t differentFiles = 0;
    std::uint64_t failures = 0;
    std::uint64_t bytesCopied = 0;
    // Last, so that the counts written positionally before a check by contents stay as read.
    std::uint64_t contentsFiles = 0;

    friend bool operator==(const PassCounts&, const PassCounts&) = default;

    void addResult(ResultKind kind) {
        switch (kind) {
            case ResultKind::New:
                ++newFiles;
                break;
            case ResultKind::Newer:
                ++newerFiles;
                break;
            case ResultKind::Different:
                ++differentFiles;
                break;
            case ResultKind::Contents:
                ++contentsFiles;
                break;
        }
    }
};

}  // namespace morvex
