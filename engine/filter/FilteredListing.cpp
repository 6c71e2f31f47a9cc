#include "engine/filter/FilteredListing.h"

#include <utility>

#include "engine/MorvexError.h"

namespace morvex {

FilteredListing::FilteredListing(const FolderListing& source, const ExceptionList& exceptions)
    : source_(source), exceptions_(exceptions) {}

void FilteredListing::rebuild() {
    // Masks are not applied yet: every source entry passes.
    entries_ = source_.entries();
    for (const auto& subscriber : subscribers_) subscriber();
}

bool FilteredListing::PassesExceptions(std::size_t) const { return true; }

const std::string& FilteredListing::entry(std::size_t index) const {
    if (index >= entries_.size()) {
        throw MorvexError("Listenindex überschreitet das Maximum (" + std::to_string(index) + ")");
    }
    return entries_[index];
}

void FilteredListing::subscribe(std::function<void()> subscriber) {
    subscribers_.push_back(std::move(subscriber));
}

std::vector<std::string> FilteredListing::takeEntries() { return std::exchange(entries_, {}); }

void FilteredListing::restore(std::vector<std::string> entries) {
    entries_ = std::move(entries);
    for (const auto& subscriber : subscribers_) subscriber();
}

}  // namespace morvex
