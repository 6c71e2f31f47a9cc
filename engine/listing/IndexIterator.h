#pragma once
// An iterator over the entries of a view whose operator[] gives them by value (CStringView):
// the names lie in one store, and a listing holds only where. It keeps a copy of the view,
// a pointer or two, so that it outlives a view returned by value.

#include <compare>
#include <cstddef>
#include <iterator>
#include <utility>

#include "engine/text/CStringView.h"

namespace morvex {

template <typename View>
class IndexIterator {
public:
    // Random access like std::vector<bool>'s, whose reference is a value as well: sorting
    // and binary searches over it stay logarithmic.
    using iterator_category = std::random_access_iterator_tag;
    using value_type = CStringView;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = CStringView;

    IndexIterator() = default;
    IndexIterator(View view, std::size_t index) : view_(view), index_(index) {}

    CStringView operator*() const { return view_[index_]; }
    CStringView operator[](difference_type n) const { return *(*this + n); }

    IndexIterator& operator++() { return *this += 1; }
    IndexIterator operator++(int) { return std::exchange(*this, *this + 1); }
    IndexIterator& operator--() { return *this -= 1; }
    IndexIterator operator--(int) { return std::exchange(*this, *this - 1); }
    IndexIterator& operator+=(difference_type n) {
        index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
        return *this;
    }
    IndexIterator& operator-=(difference_type n) { return *this += -n; }
    friend IndexIterator operator+(IndexIterator it, difference_type n) { return it += n; }
    friend IndexIterator operator+(difference_type n, IndexIterator it) { return it += n; }
    friend IndexIterator operator-(IndexIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const IndexIterator& a, const IndexIterator& b) {
        return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const IndexIterator& a, const IndexIterator& b) {
        return a.index_ == b.index_;
    }
    friend auto operator<=>(const IndexIterator& a, const IndexIterator& b) {
        return a.index_ <=> b.index_;
    }

private:
    View view_{};
    std::size_t index_ = 0;
};

}  // namespace morvex
