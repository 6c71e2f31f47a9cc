/*
 * Works on path texts alone, without asking the file system. rootOf decides whether a text is
 * absolute; normaliseFolder, isRoot and folderPart rest on its answer. normaliseFolder has
 * absoluteText put a relative text behind its base, then splits what follows the root into steps
 * and rebuilds the folder from those that remain. kDrives switches on drive letters, network roots
 * and "/" as a second separator.
 */
#include "engine/platform/Paths.h"

#include <vector>

namespace morvex::platform {

namespace {

#ifdef _WIN32
constexpr bool kDrives = true;
#else
constexpr bool kDrives = false;
#endif

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "D:" at the start of a Windows path.
bool hasDrive(std::string_view path) {
    return kDrives && path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':';
}

// The length of "\\server\share\" at the start of a Windows network path, or 0.
std::size_t networkRootLength(std::string_view path) {
    if (!kDrives || path.size() < 3 || !isSeparator(path[0]) || !isSeparator(path[1])) return 0;
    std::size_t at = 2;
    // Two rounds, server then share: for "\\server\share\x" `at` goes from 2 to 9 to 15, the
    // length returned. "\\server" alone leaves the share empty and gives 0.
    for (int part = 0; part < 2; ++part) {
        const auto start = at;
        while (at < path.size() && !isSeparator(path[at])) ++at;
        if (at == start) return 0;
        if (at < path.size()) ++at;
    }
    return at;
}

std::string withSeparators(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (isSeparator(c)) c = kSeparator;
    }
    return out;
}

// `text` made absolute against `base`, before its steps are resolved.
std::string absoluteText(std::string_view text, std::string_view base) {
    if (!rootOf(text).empty()) return withSeparators(text);
    std::string whole;
    if (hasDrive(text)) {
        // "D:name" goes on from base when base lies on D, else from D's root.
        const bool sameDrive = hasDrive(base) && (base[0] | 0x20) == (text[0] | 0x20);
        whole = sameDrive ? std::string(base) : std::string(text.substr(0, 2)) + kSeparator;
        text.remove_prefix(2);
    } else if (!text.empty() && isSeparator(text.front())) {
        whole = std::string(rootOf(base));
    } else {
        whole = std::string(base);
    }
    // A base that ends in a separator gives two in a row here; normaliseFolder drops the empty
    // step between them.
    whole.push_back(kSeparator);
    whole.append(text);
    return withSeparators(whole);
}

}  // namespace

bool isSeparator(char c) {
    return c == kSeparator || (kDrives && c == '/');
}

std::string_view rootOf(std::string_view path) {
    if (hasDrive(path)) {
        // "D:" and "D:name" have no root: they depend on a current place on the drive, so
        // absoluteText must complete them.
        return path.size() >= 3 && isSeparator(path[2]) ? path.substr(0, 3) : std::string_view{};
    }
    if (const auto network = networkRootLength(path)) return path.substr(0, network);
    if (!kDrives && !path.empty() && isSeparator(path.front())) return path.substr(0, 1);
    return {};
}

bool isRoot(std::string_view folder) {
    // The last test rules out "\\server\share", which is all root but lacks the closing separator.
    return !folder.empty() && rootOf(folder).size() == folder.size() && isSeparator(folder.back());
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder).push_back(kSeparator);
    path.append(name);
    return path;
}

std::string subfolderPath(std::string_view folder, std::string_view name) {
    if (!isRoot(folder)) return joinPath(folder, name);
    std::string path(folder);
    return path.append(name);
}

std::string normaliseFolder(std::string_view text, std::string_view base) {
    const std::string whole = absoluteText(text, base);
    std::string root(rootOf(whole));
    if (hasDrive(root)) root[0] = static_cast<char>(root[0] & ~0x20);  // "c:\" is "C:\"
    // rootOf gives "\\server\share" without a closing separator when the text ends there; a root
    // must have one.
    if (root.size() > 1 && !isSeparator(root.back())) root.push_back(kSeparator);

    std::vector<std::string_view> steps;
    // The separator just added can make root one longer than whole, and substr throws when it
    // starts past the end.
    std::string_view rest = std::string_view(whole).substr(std::min(root.size(), whole.size()));
    while (!rest.empty()) {
        const auto cut = rest.find(kSeparator);
        const auto step = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            // At the root ".." has nothing to remove and is ignored, so "/../a" gives "/a".
            if (!steps.empty()) steps.pop_back();
            continue;
        }
        steps.push_back(step);
    }
    // The root brings its own separator, so the loop puts one only between steps.
    std::string folder = root.empty() ? std::string(1, kSeparator) : root;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) folder.push_back(kSeparator);
        folder.append(steps[i]);
    }
    return folder;
}

std::string_view fileNamePart(std::string_view path) {
    const auto cut = path.find_last_of(kDrives ? "\\/" : "/");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string folderPart(std::string_view path) {
    const auto cut = path.find_last_of(kDrives ? "\\/" : "/");
    if (cut == std::string_view::npos) return {};
    const auto root = rootOf(path);
    // The last separator belongs to the root, which must keep it: "/name" gives "/", not an empty
    // text.
    if (cut < root.size()) return std::string(root);
    return std::string(path.substr(0, cut));
}

}  // namespace morvex::platform
