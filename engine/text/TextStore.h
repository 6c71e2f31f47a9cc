#pragma once
// Texts kept back to back in large blocks that never move, each followed by a NUL: a view of
// a stored text stays valid while more are added, goes to a system call as it is, and a
// million short names cost their bytes, not an allocation each.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/text/CStringView.h"

namespace morvex {

class TextStore {
public:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    // A spot's block number has 16 bits: at most 4 GiB of texts in blocks of kBlockSize.
    static constexpr std::size_t kMostBlocks = std::size_t{1} << 16;

    // Where a stored text begins; four bytes, so that each of many entries can keep one.
    // A text begins inside a block of kBlockSize, or at the start of a larger one of its
    // own, so that its offset always fits.
    struct Spot {
        std::uint16_t block;
        std::uint16_t offset;
    };

    TextStore() = default;
    TextStore(TextStore&&) noexcept = default;
    TextStore& operator=(TextStore&&) noexcept = default;

    // Copies the parts, one after another, and a NUL whole into one block: a text never spans
    // two, and one longer than a block gets a block of its own. Beyond kMostBlocks raises
    // MorvexError.
    Spot add(std::initializer_list<std::string_view> parts);
    Spot add(std::string_view text) { return add({text}); }

    // The text at `spot`; stored texts hold no NUL, so the NUL after it tells where it ends.
    CStringView view(Spot spot) const { return at(spot); }
    // Where the text at `spot` begins.
    const char* at(Spot spot) const { return blocks_[spot.block].bytes.get() + spot.offset; }

    // Frees every block: the views given out so far are no longer valid.
    void clear();

    // Forgets every text but keeps the blocks, which the next texts fill again: a folder
    // read a second time needs no new memory.
    void rewind();

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };

    bool fits(std::size_t size) const;
    void moveToBlockFor(std::size_t size);

    std::vector<Block> blocks_;
    std::size_t filling_ = 0;  // the block texts go into now
    std::size_t used_ = 0;     // bytes of it taken
};

}  // namespace morvex
