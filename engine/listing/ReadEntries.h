#pragma once
// A folder's entries as every listing holds them: "[.]" and "[..]" but at the root, each
// folder as a folder, files and links, nothing hidden and no FIFO, socket or device;
// sorted.

#include <string>

#include "engine/listing/ListingEntries.h"
#include "engine/platform/FileSystem.h"

namespace morvex {

// Fills `entries` with the listing entries of one folder, sorted; or empties it and tells
// why the folder can't be read. The blocks that held the names of `entries` take the new
// ones: a folder read a second time needs no second copy of its names.
platform::Status listFolderEntries(const std::string& folder, ListingEntries& entries);
// The same for the folder a handle holds, whatever its path has become meanwhile.
platform::Status listFolderEntries(const platform::FolderHandle& folder, ListingEntries& entries);

}  // namespace morvex
