#pragma once
// The results of the last pass in the order found: the rows of the results grid, and the
// result path list derived from them, so that the two can never disagree.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/pass/ResultKind.h"
#include "engine/text/TextStore.h"

namespace morvex {

// One row as the views show it, looking into the results' own store: valid until the
// results are cleared.
struct ResultRow {
    ResultKind kind;
    std::string_view folder;  // the source folder as the source view writes it ("/" at the root)
    std::string_view name;    // the file's listing entry
};

// folder, separator, name: a line of the result path list ("//name" under the root).
std::string resultPath(const ResultRow& row);

class Results {
public:
    // Stores a copy of the row and returns its view. Rows of one folder added one after
    // another keep the folder's text once.
    ResultRow add(ResultKind kind, std::string_view folder, std::string_view name);

    // Empties the store and gives its memory back: no row of an earlier pass remains.
    void clear();

    std::size_t count() const { return rows_.size(); }
    ResultRow row(std::size_t index) const;

    // The result path of the row at `index`.
    std::string path(std::size_t index) const { return resultPath(row(index)); }

private:
    // A pass over a large tree keeps hundreds of thousands of these: the texts lie in the
    // store, a row holds only where, in eight bytes.
    struct StoredRow {
        TextStore::Spot name;
        std::uint32_t folder : 30;  // index into folders_
        std::uint32_t kind : 2;     // a ResultKind
    };
    static constexpr std::size_t kMostFolders = std::size_t{1} << 30;

    TextStore texts_;
    // Both grow in blocks: no row is moved, nor held twice, while they grow.
    std::deque<TextStore::Spot> folders_;
    std::deque<StoredRow> rows_;
};

}  // namespace morvex
