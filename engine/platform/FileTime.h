#pragma once
// A file's modification time, and the comparison morvex uses for it.

#include <cstdint>

namespace morvex::platform {

struct FileTime {
    std::int64_t seconds = 0;  // since the epoch, UTC
    std::int32_t nanoseconds = 0;
    friend bool operator==(const FileTime&, const FileTime&) = default;
};

// Times are compared in steps of two seconds, as on the FAT file systems that backups are
// often kept on: an odd second counts as the even second before it.
inline constexpr std::int64_t kTimeStepSeconds = 2;

inline std::int64_t timeStep(const FileTime& t) {
    std::int64_t q = t.seconds / kTimeStepSeconds;
    if (t.seconds % kTimeStepSeconds < 0) --q;  // floor for times before 1970
    return q;
}

enum class TimeOrder { Earlier, Same, Later };

// How `a` stands to `b`, two seconds apart at the finest.
inline TimeOrder compareFileTimes(const FileTime& a, const FileTime& b) {
    const auto sa = timeStep(a), sb = timeStep(b);
    return sa < sb ? TimeOrder::Earlier : sa > sb ? TimeOrder::Later : TimeOrder::Same;
}

}  // namespace morvex::platform
