/*
 * Fills a listing from a folder given by path or by handle; both go through one template and
 * differ only in the reader they pass in. The dot entries are added first, then what the reader
 * visits, and the sort comes last.
 */
#include "engine/listing/ReadEntries.h"

#include "engine/platform/Paths.h"

namespace morvex {

namespace {

// Fills `entries` from what `read` hands to its visitor, the dot entries first but at the
// root.
template <class Read>
platform::Status fillEntries(const std::string& folder, ListingEntries& entries, Read read) {
    entries.clear();
    if (!platform::isRoot(folder)) {
        entries.addFolder(".");
        entries.addFolder("..");
    }
    auto why = read([&](const platform::FolderEntryView& e) {
        if (e.hidden) return;
        switch (e.kind) {
            case platform::EntryKind::Folder:
                entries.addFolder(e.name);
                break;
            case platform::EntryKind::File:
            case platform::EntryKind::Link:
                entries.add(e.name);
                break;
            case platform::EntryKind::Other:
                break;
        }
    });
    if (why) {
        // Drops the dot entries and whatever was visited before the error, so that no partial
        // listing remains.
        entries.clear();
        return why;
    }
    // The dot entries are sorted with the rest: a file "1.txt" goes ahead of "[.]", as '1' is
    // below '['.
    entries.sort();
    return std::nullopt;
}

}  // namespace

platform::Status listFolderEntries(const std::string& folder, ListingEntries& entries) {
    return fillEntries(folder, entries, [&](const auto& visit) {
        return platform::readFolder(folder, visit);
    });
}

platform::Status listFolderEntries(const platform::FolderHandle& folder, ListingEntries& entries) {
    return fillEntries(folder.path(), entries, [&](const auto& visit) {
        return platform::readFolder(folder, visit);
    });
}

}  // namespace morvex
