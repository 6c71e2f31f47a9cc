#include "engine/pass/Results.h"

#include "engine/platform/Paths.h"

namespace morvex {

std::string resultPath(const ResultRow& row) {
    return platform::joinPath(*row.folder, row.name);
}

}  // namespace morvex
