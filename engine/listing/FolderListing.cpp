#include "engine/listing/FolderListing.h"

#include <algorithm>
#include <utility>

#include "engine/MorvexError.h"
#include "engine/listing/ListingOrder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace morvex {

platform::Status listFolderEntries(const std::string& folder, std::vector<std::string>& entries) {
    entries.clear();
    if (!platform::isRoot(folder)) {
        entries.emplace_back("[.]");
        entries.emplace_back("[..]");
    }
    auto why = platform::readFolder(folder, [&](platform::FolderEntry&& e) {
        if (e.hidden) return;
        switch (e.kind) {
            case platform::EntryKind::Folder:
                entries.push_back("[" + e.name + "]");
                break;
            case platform::EntryKind::File:
            case platform::EntryKind::Link:
                entries.push_back(std::move(e.name));
                break;
            case platform::EntryKind::Other:
                break;
        }
    });
    if (why) {
        entries.clear();
        return why;
    }
    std::sort(entries.begin(), entries.end(), listingLess);
    return std::nullopt;
}

const std::string& FolderListing::entry(std::size_t index) const {
    if (index >= entries_.size()) {
        throw MorvexError("Listenindex überschreitet das Maximum (" + std::to_string(index) + ")");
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
    if (!folder_.empty()) readError_ = listFolderEntries(folder_, entries_);
    notify();
}

std::vector<std::string> FolderListing::takeEntries() {
    return std::exchange(entries_, {});
}

void FolderListing::restore(std::string folder, std::vector<std::string> entries) {
    folder_ = std::move(folder);
    entries_ = std::move(entries);
    readError_.reset();
}

void FolderListing::notify() {
    for (const auto& subscriber : subscribers_) subscriber();
}

}  // namespace morvex
