#pragma once
// The permission bits of the target folders a backup creates. While the walk fills one, its
// owner may write into it whatever its source allows, and no one else gets more than the
// source gives; it gets the source's own bits once every copy queued before the walk left
// it is reported, at the place in the failure list where the walk would have set them
// itself. A folder left so by a backup killed meanwhile is known by its bits at the next
// backup, which gives it its source's.

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/pass/FolderLevel.h"
#include "engine/pass/PassReport.h"

namespace morvex {

// The bits a created folder has while it is filled.
unsigned bitsWhileFilled(unsigned source);
// True when a folder's bits are those a backup gives while filling it, not its source's.
bool leftWhileFilled(unsigned target, unsigned source);

class FolderPermissions {
public:
    explicit FolderPermissions(PassReport& report) : report_(report) {}

    // The target folder of `level` gets `permissions` once `copies` copies are reported.
    void setAfter(std::shared_ptr<FolderLevel> level, unsigned permissions, std::uint64_t copies);
    // Sets the bits of every folder waiting for no more than `reported` copies.
    void copiesReported(std::uint64_t reported);
    std::size_t waiting() const { return waiting_.size(); }

private:
    struct Waiting {
        std::shared_ptr<FolderLevel> level;
        unsigned permissions;
        std::uint64_t after;
    };

    PassReport& report_;
    std::deque<Waiting> waiting_;
};

}  // namespace morvex
