#pragma once
// What a file holds, in sixteen bytes: its length and a fast hash of its bytes (XXH3). Two
// files of equal digests are taken for equal; a hash of 64 bits makes a chance match of two
// different files rarer than an error the disk itself doesn't notice.

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/platform/Contents.h"

namespace morvex {

struct ContentDigest {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    friend bool operator==(const ContentDigest&, const ContentDigest&) = default;
};

// The digest of the file `name` of `folder`, or of the file at `path`, as platform::
// readContents reads it.
platform::Result<ContentDigest> contentDigest(const platform::FolderHandle& folder,
                                              CStringView name, platform::ReadFrom from,
                                              const std::atomic<bool>* stop);
platform::Result<ContentDigest> contentDigest(const std::string& path, platform::ReadFrom from,
                                              const std::atomic<bool>* stop);

}  // namespace morvex
