#pragma once
// The check pass ("prüfen") and the backup pass ("sichern"): what the main window's pass
// buttons and morvex-cli call, with all a pass needs in its request.

#include "engine/pass/PassListener.h"
#include "engine/pass/PassRequest.h"
#include "engine/pass/PassSummary.h"

namespace morvex {

class Passes {
public:
    // One whole pass: status Running, progress 0, results emptied, one walk from the two
    // folders asked for, what it wrote flushed to disk, progress 0, status Done, or Stopped
    // when a stop ended it early. Returns what the pass did with every failure, for the
    // front end to show once it is done. A malformed exception mask raises MaskError and
    // ends the pass with the status still Running.
    static PassSummary run(const PassRequest& request, PassListener& listener);
};

}  // namespace morvex
