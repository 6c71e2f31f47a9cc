/*
 * Keeps the entries of one folder and calls its subscribers after each reading. A folder given
 * before the listing is shown is only stored; showing it does the reading, and from then on a
 * different path is read at once.
 */
#include "engine/listing/FolderListing.h"

#include <utility>

#include "engine/MorvexError.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace morvex {

CStringView FolderListing::entry(std::size_t index) const {
    if (index >= entries_.size()) {
        throw EngineError(EngineError::Kind::ListIndexTooLarge, std::to_string(index));
    }
    return entries_[index];
}

void FolderListing::subscribe(Subscriber subscriber) {
    subscribers_.push_back(std::move(subscriber));
}

void FolderListing::show() {
    shown_ = true;
    refill();
}

void FolderListing::setFolder(const std::string& folder) {
    // Exact comparison: on Linux /a/Foo and /a/foo are two folders.
    if (folder == folder_) return;
    folder_ = folder;
    if (shown_) refill();
}

void FolderListing::refill() {
    entries_.clear();
    readError_.reset();
    // With no folder set, the entries stay empty, no error is recorded, and the subscribers are
    // still called.
    if (!folder_.empty()) readError_ = listFolderEntries(folder_, entries_);
    notify();
}

void FolderListing::notify() {
    for (const auto& subscriber : subscribers_) subscriber();
}

}  // namespace morvex
