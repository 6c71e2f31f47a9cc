/*
 * Feeds a file's contents to XXH3 piece by piece and counts the bytes on the way, keeping none of
 * them. The two public functions only choose how the file is named; the hashing is done in one
 * template.
 */
#include "engine/pass/ContentDigest.h"

#include <xxhash.h>

#include <memory>

namespace morvex {

namespace {

struct StateFreer {
    void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};

// Hashes whatever `read` hands over, as it comes.
template <class Read>
platform::Result<ContentDigest> digestOf(const Read& read) {
    const std::unique_ptr<XXH3_state_t, StateFreer> state(XXH3_createState());
    if (!state) throw std::bad_alloc();
    // A new state must be reset before its first update. Where the pieces are cut doesn't change
    // the hash.
    XXH3_64bits_reset(state.get());
    ContentDigest digest;
    const auto status = read([&](const char* data, std::size_t size) {
        XXH3_64bits_update(state.get(), data, size);
        digest.size += size;
    });
    // After an error the size and hash cover only part of the file, so the error is returned
    // instead.
    if (status) return *status;
    digest.hash = XXH3_64bits_digest(state.get());
    return digest;
}

}  // namespace

platform::Result<ContentDigest> contentDigest(const platform::FolderHandle& folder,
                                              CStringView name, platform::ReadFrom from,
                                              const std::atomic<bool>* stop) {
    return digestOf([&](const platform::TakePiece& take) {
        return platform::readContents(folder, name, from, stop, take);
    });
}

platform::Result<ContentDigest> contentDigest(const std::string& path, platform::ReadFrom from,
                                              const std::atomic<bool>* stop) {
    return digestOf([&](const platform::TakePiece& take) {
        return platform::readContents(path, from, stop, take);
    });
}

}  // namespace morvex
