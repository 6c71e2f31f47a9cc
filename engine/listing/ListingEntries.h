#pragma once
// The entries of one folder's listing: their bytes back to back in a TextStore, and per
// entry only the four bytes that say where, so that a folder of 200,000 names costs little
// more than their bytes. Filled once, sorted, then only read; moved whole, never copied.
// An entry is a folder or not because it was added as one: its text, "[name]" for a folder
// as a person reads it and the masks see it, says nothing, since a file may be named "[x]".

#include <algorithm>
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/listing/IndexIterator.h"
#include "engine/text/CStringView.h"
#include "engine/text/TextStore.h"

namespace morvex {

class ListingEntries {
    // What an iterator keeps of the entries.
    struct Reader {
        const ListingEntries* entries = nullptr;
        CStringView operator[](std::size_t index) const { return (*entries)[index]; }
    };

public:
    using Iterator = IndexIterator<Reader>;
    using iterator = Iterator;
    using const_iterator = Iterator;
    using value_type = CStringView;

    ListingEntries() = default;
    // Files (or links) of the names given, in that order.
    ListingEntries(std::initializer_list<std::string_view> names);
    ListingEntries(ListingEntries&&) noexcept = default;
    ListingEntries& operator=(ListingEntries&&) noexcept = default;

    std::size_t size() const { return spots_.size(); }
    bool empty() const { return spots_.empty(); }
    // The entry's text, "[name]" for a folder: a view into the store, valid until the
    // entries are cleared or destroyed; moving them keeps it valid.
    CStringView operator[](std::size_t index) const { return entryAt(spots_[index]); }
    bool isFolder(std::size_t index) const { return texts_.at(spots_[index])[0] == kFolder; }
    // The name in the folder: the text, without the brackets of a folder's.
    std::string_view name(std::size_t index) const {
        const CStringView text = (*this)[index];
        return isFolder(index) ? text.substr(1, text.size() - 2) : std::string_view(text);
    }
    Iterator begin() const { return {Reader{this}, 0}; }
    Iterator end() const { return {Reader{this}, spots_.size()}; }

    // A file's or a link's entry.
    void add(std::string_view name) {
        const char head[] = {kNotFolder, lengthByte(name.size())};
        spots_.push_back(texts_.add({{head, 2}, name}));
    }
    // A folder's entry, "[name]"; "." and ".." are the folder itself and its parent.
    void addFolder(std::string_view name) {
        const char head[] = {kFolder, lengthByte(name.size() + 2)};
        spots_.push_back(texts_.add({{head, 2}, "[", name, "]"}));
    }

    // Into listing order (entryLess); the bytes stay where they are.
    void sort();
    // Whether the sorted entries hold a file (or link) of the name `name`.
    bool holdsFile(std::string_view name) const;

    // Forgets the entries and keeps the blocks of their bytes for the next fill.
    void clear();

    // A copy of the entries, for one who keeps them past a change of the listing.
    operator std::vector<std::string>() const { return {begin(), end()}; }

    friend bool operator==(const ListingEntries& entries, const std::vector<std::string>& names) {
        return std::equal(entries.begin(), entries.end(), names.begin(), names.end());
    }

private:
    // Each entry's text follows a byte of its kind and one of its length: the many
    // comparisons of a sort or a search then need not look for where an entry ends. An entry
    // of kLong bytes or more (few file systems allow one) is measured instead.
    static constexpr char kNotFolder = 1;
    static constexpr char kFolder = 2;
    static constexpr std::size_t kLong = 255;
    static char lengthByte(std::size_t size) { return static_cast<char>(std::min(size, kLong)); }

    CStringView entryAt(TextStore::Spot spot) const {
        const char* stored = texts_.at(spot) + 1;
        const auto length = static_cast<unsigned char>(stored[0]);
        return length == kLong ? CStringView(stored + 1) : CStringView(stored + 1, length);
    }

    TextStore texts_;
    // Grows in blocks too: a large folder's places are never copied to a larger buffer
    // while the folder is read.
    std::deque<TextStore::Spot> spots_;
};

}  // namespace morvex
