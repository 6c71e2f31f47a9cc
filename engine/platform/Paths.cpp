#include "engine/platform/Paths.h"

#include <vector>

namespace morvex::platform {

bool isRoot(std::string_view folder) {
    return folder.size() == 1 && folder[0] == kSeparator;
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder).push_back(kSeparator);
    path.append(name);
    return path;
}

std::string normaliseFolder(std::string_view text, std::string_view base) {
    std::string whole;
    if (text.empty() || text.front() != kSeparator) {
        whole.append(base).push_back(kSeparator);
    }
    whole.append(text);

    std::vector<std::string_view> steps;
    std::string_view rest = whole;
    while (!rest.empty()) {
        const auto cut = rest.find(kSeparator);
        const auto step = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            if (!steps.empty()) steps.pop_back();
            continue;
        }
        steps.push_back(step);
    }
    if (steps.empty()) return std::string(1, kSeparator);
    std::string folder;
    for (const auto step : steps) folder.append(1, kSeparator).append(step);
    return folder;
}

std::string_view fileNamePart(std::string_view path) {
    const auto cut = path.rfind(kSeparator);
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string folderPart(std::string_view path) {
    const auto cut = path.rfind(kSeparator);
    if (cut == std::string_view::npos) return {};
    if (cut == 0) return std::string(1, kSeparator);
    return std::string(path.substr(0, cut));
}

}  // namespace morvex::platform
