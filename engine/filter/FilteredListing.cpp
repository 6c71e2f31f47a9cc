/*
 * Keeps positions into the source listing, not names, so every read goes through to the source's
 * entries. After a change of the source, the masks or the switch the old positions stand until
 * rebuild() runs, which then calls the subscribers in the order they were added.
 */
#include "engine/filter/FilteredListing.h"

#include <algorithm>
#include <utility>

#include "engine/MorvexError.h"
#include "engine/filter/Mask.h"

namespace morvex {

FilteredListing::FilteredListing(const FolderListing& source, const ExceptionList& exceptions)
    : source_(source), exceptions_(exceptions) {}

void FilteredListing::rebuild() {
    // Cleared first because fill assigns nothing when pick throws on a malformed mask: subscribers
    // then see an empty listing, not stale positions.
    positions_.picked.clear();
    positions_.all = false;
    try {
        fill();
    } catch (...) {
        // A window shows what the rebuild got to before the error.
        notify();
        throw;
    }
    notify();
}

void FilteredListing::fill() {
    positions_ = ExceptionFilter(exceptions_, filterOn_).pick(source_.entries());
}

bool FilteredListing::matchesNoException(std::size_t position) const {
    // Zero would wrap round in the subtraction below, so it is reported as index -1.
    if (position == 0) throw EngineError(EngineError::Kind::ListIndexTooLarge, "-1");
    const CStringView name = source_.entry(position - 1);
    bool passes = true;
    for (const auto& mask : exceptions_) {
        if (maskMatches(name, mask)) passes = false;
    }
    return passes;
}

CStringView FilteredListing::entry(std::size_t index) const {
    if (index >= count()) {
        throw EngineError(EngineError::Kind::ListIndexTooLarge, std::to_string(index));
    }
    return entries()[index];
}

void FilteredListing::subscribe(std::function<void()> subscriber) {
    subscribers_.push_back(std::move(subscriber));
}

void FilteredListing::notify() {
    for (const auto& subscriber : subscribers_) subscriber();
}

}  // namespace morvex
