#pragma once
// Texts kept back to back in large blocks that never move: a view of a stored text stays
// valid while more are added, and a million short names cost their bytes, not an
// allocation each.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace morvex {

class TextStore {
public:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    // Where a stored text lies; small, so that each of many rows can keep one.
    struct Place {
        std::uint32_t block;
        std::uint32_t offset;
        std::uint32_t size;
    };

    // Copies `text` whole into one block: a text never spans two, and one longer than a
    // block gets a block of its own, while shorter ones go on filling the block before.
    Place add(std::string_view text);

    std::string_view view(Place place) const {
        return {blocks_[place.block].get() + place.offset, place.size};
    }

    // Frees every block: the views given out so far are no longer valid.
    void clear();

private:
    std::uint32_t newBlock(std::size_t size);
    Place copy(std::uint32_t block, std::size_t offset, std::string_view text);

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::optional<std::uint32_t> filling_;  // the block of kBlockSize that short texts go into
    std::size_t used_ = 0;                  // bytes of it taken
};

}  // namespace morvex
