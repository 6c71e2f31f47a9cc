#include "engine/Workspace.h"

namespace morvex {

Workspace::Workspace(const std::string& startFolder)
    : filtered_(sourceListing_, exceptions_),
      sourceView_(sourceListing_, startFolder),
      targetView_(targetListing_, startFolder) {
    sourceListing_.subscribe([this] { filtered_.rebuild(); });
}

// The target first: a malformed mask raises its error from the source listing's rebuild,
// and the target listing must be read all the same.
void Workspace::show() {
    targetListing_.show();
    sourceListing_.show();
}

PassRequest Workspace::passRequest(PassOptions options) const {
    options.masksOn = filtered_.filterOn();
    return {sourceView_.directory(), targetView_.directory(), exceptions_, options};
}

void Workspace::reread() {
    targetView_.reread();
    sourceView_.reread();
}

}  // namespace morvex
