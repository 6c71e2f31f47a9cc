/*
 * Places name a block by its number, so the block list may grow while the stored characters stay
 * put.
 */
#include "engine/pass/TextStore.h"

#include <algorithm>

namespace morvex {

TextStore::Place TextStore::add(std::string_view text) {
    if (text.size() > kBlockSize) return copy(newBlock(text.size()), 0, text);
    // used_ never passes kBlockSize, so the subtraction can't wrap: with 65,530 bytes taken, 6
    // more fit and 7 open a new block.
    if (!filling_ || kBlockSize - used_ < text.size()) {
        filling_ = newBlock(kBlockSize);
        used_ = 0;
    }
    const Place place = copy(*filling_, used_, text);
    used_ += text.size();
    return place;
}

void TextStore::clear() {
    blocks_ = decltype(blocks_){};
    // Its number would otherwise name a block already freed.
    filling_.reset();
    used_ = 0;
}

std::uint32_t TextStore::newBlock(std::size_t size) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    return static_cast<std::uint32_t>(blocks_.size() - 1);
}

TextStore::Place TextStore::copy(std::uint32_t block, std::size_t offset, std::string_view text) {
    std::copy(text.begin(), text.end(), blocks_[block].get() + offset);
    return {block, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(text.size())};
}

}  // namespace morvex
