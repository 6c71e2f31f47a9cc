#pragma once
// The folder views, listings and exception filter that a pass works on, wired as the main
// window and morvex-cli both use them: every refill of the source listing rebuilds the
// filtered source listing before the call that caused it returns.

#include <string>

#include "engine/filter/FilteredListing.h"
#include "engine/listing/FolderListing.h"
#include "engine/listing/FolderView.h"
#include "engine/pass/PassRequest.h"

namespace morvex {

class Workspace {
public:
    // Both views start at `startFolder`; nothing is read until show().
    explicit Workspace(const std::string& startFolder);
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // The first fill of both listings, when the main window is first shown.
    void show();

    // A pass of the folders the views show, with the masks as the filter stands.
    PassRequest passRequest(PassOptions options) const;
    // Reads both listings afresh, the target's first: after a pass they show what it found
    // and what it created.
    void reread();

    FolderView& sourceView() { return sourceView_; }
    FolderView& targetView() { return targetView_; }
    FolderListing& sourceListing() { return sourceListing_; }
    FolderListing& targetListing() { return targetListing_; }
    // The source listing less the entries the exception masks keep out.
    FilteredListing& filtered() { return filtered_; }
    ExceptionList& exceptions() { return exceptions_; }

private:
    FolderListing sourceListing_;
    FolderListing targetListing_;
    ExceptionList exceptions_;
    FilteredListing filtered_;
    FolderView sourceView_;
    FolderView targetView_;
};

}  // namespace morvex
