/*
 * Sorts a source entry and its target into a verdict, by elimination: failed looks first, then the
 * daylight saving exception, then the order of the two times.
 */
#include "engine/pass/EntryComparison.h"

#include <system_error>

namespace morvex {

namespace {

constexpr std::int64_t kHourInSteps = 60 * 60 / platform::kTimeStepSeconds;

bool movedByDaylightSaving(const platform::EntryInfo& source, const platform::EntryInfo& target) {
    const auto apart = platform::timeStep(source.modified) - platform::timeStep(target.modified);
    return (apart == kHourInSteps || apart == -kHourInSteps) && source.kind == target.kind &&
           source.size == target.size;
}

}  // namespace

Verdict compareEntries(const platform::Result<platform::EntryInfo>& source,
                       const platform::Result<platform::EntryInfo>& target, bool localTime) {
    if (!source) return Verdict::SourceFailed;
    // Reached only with a readable source, so when both looks failed the source's failure is the
    // one told.
    if (!target) {
        const auto missing = static_cast<int>(std::errc::no_such_file_or_directory);
        return target.error().code == missing ? Verdict::New : Verdict::TargetFailed;
    }
    // Must come before the times are ordered, which could call a copy an hour off newer or older.
    if (localTime && movedByDaylightSaving(*source, *target)) return Verdict::Same;
    switch (platform::compareFileTimes(source->modified, target->modified)) {
        case platform::TimeOrder::Later:
            return Verdict::Newer;
        case platform::TimeOrder::Earlier:
            return Verdict::Older;
        case platform::TimeOrder::Same:
            break;
    }
    // Equal times suffice here, even where sizes or kinds differ.
    return Verdict::Same;
}

}  // namespace morvex
