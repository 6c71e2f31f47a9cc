#include "engine/filter/ExceptionFilter.h"

#include <algorithm>

namespace morvex {

FilteredPositions ExceptionFilter::pick(const ListingEntries& entries) {
    if (!on_) return {{}, true};
    FilteredPositions positions;
    if (entries.empty()) return positions;
    if (!compiled_) {
        std::vector<CompiledMask> masks;
        masks.reserve(masks_.size());
        for (const auto& mask : masks_) masks.emplace_back(mask);
        compiled_ = std::move(masks);
    }
    for (std::size_t position = 0; position < entries.size(); ++position) {
        const CStringView text = entries[position];
        const bool excluded = std::any_of(compiled_->begin(), compiled_->end(),
                                          [&](const CompiledMask& m) { return m.matches(text); });
        if (!excluded) positions.picked.push_back(static_cast<FilteredPositions::Position>(position));
    }
    // Every entry passed: the positions would only count up, and a large folder's would
    // take as much memory as the rest of its listing.
    if (positions.picked.size() == entries.size()) return {{}, true};
    return positions;
}

}  // namespace morvex
