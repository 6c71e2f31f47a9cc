#include "engine/Workspace.h"

namespace morvex {

Workspace::Workspace(const std::string& startFolder)
    : filtered_(sourceListing_, exceptions_),
      sourceView_(sourceListing_, startFolder),
      targetView_(targetListing_, startFolder) {
    sourceListing_.subscribe([this] { filtered_.rebuild(); });
}

void Workspace::show() {
    sourceListing_.show();
    targetListing_.show();
}

}  // namespace morvex
