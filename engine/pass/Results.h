#pragma once
// The results of the last pass in the order found: the rows of the results grid, and the
// result path list derived from them, so that the two can never disagree.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/pass/ResultKind.h"

namespace morvex {

struct ResultRow {
    ResultKind kind;
    // The source folder as the source view writes it ("/" at the root), one copy shared by
    // the rows of a folder, so that a pass over a large tree keeps each path once.
    std::shared_ptr<const std::string> folder;
    std::string name;  // the file's listing entry
};

// folder, separator, name: a line of the result path list ("//name" under the root).
std::string resultPath(const ResultRow& row);

class Results {
public:
    void add(ResultRow row) { rows_.push_back(std::move(row)); }

    // Empties the store and gives its memory back: no row of an earlier pass remains.
    void clear() { rows_ = std::deque<ResultRow>{}; }

    std::size_t count() const { return rows_.size(); }
    const ResultRow& row(std::size_t index) const { return rows_.at(index); }
    const std::deque<ResultRow>& rows() const { return rows_; }

    // The result path of the row at `index`.
    std::string path(std::size_t index) const { return resultPath(row(index)); }

private:
    // Grows in blocks: hundreds of thousands of rows are never moved, nor held twice while
    // the store grows.
    std::deque<ResultRow> rows_;
};

}  // namespace morvex
