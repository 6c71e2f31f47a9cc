#include "engine/pass/Results.h"

#include "engine/MorvexError.h"
#include "engine/platform/Paths.h"

namespace morvex {

std::string resultPath(const ResultRow& row) {
    return platform::joinPath(row.folder, row.name);
}

ResultRow Results::add(ResultKind kind, std::string_view folder, std::string_view name) {
    // The walk adds a folder's rows together; a folder it comes back to after a subfolder
    // is simply stored again.
    if (folders_.empty() || texts_.view(folders_.back()) != folder) {
        // Every folder comes with a row, and the store ends long before rows this many.
        if (folders_.size() == kMostFolders) throw EngineError(EngineError::Kind::TooManyResults, {});
        folders_.push_back(texts_.add(folder));
    }
    const auto folderIndex = static_cast<std::uint32_t>(folders_.size() - 1);
    rows_.push_back({texts_.add(name), folderIndex, static_cast<std::uint32_t>(kind)});
    return {kind, texts_.view(folders_.back()), texts_.view(rows_.back().name)};
}

void Results::clear() {
    rows_ = decltype(rows_){};
    folders_ = decltype(folders_){};
    texts_.clear();
}

ResultRow Results::row(std::size_t index) const {
    const StoredRow& stored = rows_.at(index);
    return {static_cast<ResultKind>(stored.kind), texts_.view(folders_[stored.folder]),
            texts_.view(stored.name)};
}

}  // namespace morvex
