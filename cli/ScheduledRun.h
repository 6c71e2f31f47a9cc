#pragma once
// A backup started by its timer has nobody watching its output. When it ends with
// failures, is refused or can't start, the desktop shows a notice naming the job and what
// went wrong, and the state file keeps it for the window to name at its next start. A run
// that ends without failures clears what an earlier one left there.

#include <iosfwd>
#include <string>

#include "engine/pass/PassSummary.h"
#include "settings/JobStates.h"

namespace morvex::cli {

class ScheduledRun {
public:
    ScheduledRun(std::string job, std::ostream& err);

    // A stopped run (the session ends, say) is neither told nor clears anything.
    void ended(const PassSummary& summary);
    // Refused for its drive, or not started, with what it told on stderr.
    void didNotRun(settings::ScheduledEnd end, const std::string& why);

private:
    void keep(std::optional<settings::ScheduledTrouble> trouble);

    std::string job_;
    std::ostream& err_;
};

}  // namespace morvex::cli
