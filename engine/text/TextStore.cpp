#include "engine/text/TextStore.h"

#include <algorithm>

#include "engine/MorvexError.h"

namespace morvex {

TextStore::Spot TextStore::add(std::initializer_list<std::string_view> parts) {
    std::size_t size = 1;  // the NUL
    for (const auto part : parts) size += part.size();
    if (!fits(size)) moveToBlockFor(size);
    const Spot spot{static_cast<std::uint16_t>(filling_), static_cast<std::uint16_t>(used_)};
    char* out = blocks_[filling_].bytes.get() + used_;
    for (const auto part : parts) out = std::copy(part.begin(), part.end(), out);
    *out = '\0';
    used_ += size;
    return spot;
}

void TextStore::clear() {
    blocks_ = decltype(blocks_){};
    filling_ = 0;
    used_ = 0;
}

void TextStore::rewind() {
    filling_ = 0;
    used_ = 0;
}

// A text begins within the first kBlockSize bytes, also of a larger block kept by rewind().
bool TextStore::fits(std::size_t size) const {
    return filling_ < blocks_.size() && used_ < kBlockSize &&
           blocks_[filling_].size - used_ >= size;
}

// The rest of a block a text doesn't fit into stays empty; a block kept by rewind() that is
// too small for a long text is replaced.
void TextStore::moveToBlockFor(std::size_t size) {
    if (used_ > 0) ++filling_;
    used_ = 0;
    if (filling_ >= kMostBlocks) {
        throw EngineError(EngineError::Kind::TooManyNames,
                          std::to_string(kMostBlocks * kBlockSize));
    }
    if (filling_ == blocks_.size()) blocks_.emplace_back();
    Block& block = blocks_[filling_];
    if (block.size < size) {
        const std::size_t blockSize = std::max(size, kBlockSize);
        block = {std::make_unique_for_overwrite<char[]>(blockSize), blockSize};
    }
}

}  // namespace morvex
