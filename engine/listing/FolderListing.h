#pragma once
// One folder's listing: its entries as the main window lists them, "[name]"
// for a folder, the plain name for anything else, "[.]" and "[..]" everywhere but the
// root, sorted ignoring letter case. It follows its folder view and tells its subscribers
// at the end of every refill.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/listing/ListingEntries.h"
#include "engine/listing/ReadEntries.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SysError.h"

namespace morvex {

class FolderListing {
public:
    using Subscriber = std::function<void()>;

    // The folder this listing lists; empty before a view first gave it one.
    const std::string& folder() const { return folder_; }

    std::size_t count() const { return entries_.size(); }

    // The entry at a 0-based index; past the end raises EngineError ListIndexTooLarge.
    CStringView entry(std::size_t index) const;

    const ListingEntries& entries() const { return entries_; }

    // Why the last refill could not read the folder; the entries are then empty, which must
    // not pass for an empty folder. Nothing after a refill that read it whole.
    const platform::Status& readError() const { return readError_; }

    // Called at the end of every refill, in the order subscribed.
    void subscribe(Subscriber subscriber);

    // A listing reads its folder only once it is shown; until then a new folder is noted
    // and nothing is read.
    void show();
    bool shown() const { return shown_; }

    // Gives the listing a folder; refills when it is shown and the folder differs.
    void setFolder(const std::string& folder);

    // Reads the folder afresh and notifies, whether or not anything changed.
    void refill();

    // Tells the subscribers to look at the entries again, as a refill does at its end.
    void notify();

private:
    std::string folder_;
    ListingEntries entries_;
    platform::Status readError_;
    std::vector<Subscriber> subscribers_;
    bool shown_ = false;
};

}  // namespace morvex
