#include "engine/pass/EntryComparison.h"

#include <system_error>

namespace morvex {

Verdict compareEntries(const platform::Result<platform::EntryInfo>& source,
                       const platform::Result<platform::EntryInfo>& target) {
    if (!source) return Verdict::SourceFailed;
    if (!target) {
        const auto missing = static_cast<int>(std::errc::no_such_file_or_directory);
        return target.error().code == missing ? Verdict::New : Verdict::TargetFailed;
    }
    switch (platform::compareFileTimes(source->modified, target->modified)) {
        case platform::TimeOrder::Later:
            return Verdict::Newer;
        case platform::TimeOrder::Earlier:
            return Verdict::Older;
        case platform::TimeOrder::Same:
            break;
    }
    return Verdict::Same;
}

}  // namespace morvex
