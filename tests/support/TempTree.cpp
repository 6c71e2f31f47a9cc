#include "support/TempTree.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/platform/Paths.h"
#include "support/TestSystem.h"

namespace fs = std::filesystem;

namespace morvex::test {

TempTree::TempTree() : root_(system::makeTemporaryFolder()) {}

TempTree::~TempTree() {
    // Tests make folders read-only; give the rights back so that everything can go.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(
             nativePath(root_), fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
    }
    fs::permissions(nativePath(root_), fs::perms::owner_all, fs::perm_options::add, ec);
    // A second walk reaches folders that were closed to the first.
    for (int i = 0; i < 2; ++i) {
        for (auto it = fs::recursive_directory_iterator(nativePath(root_), ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec) && !it->is_symlink(ec)) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
            }
        }
    }
    fs::remove_all(nativePath(root_), ec);
}

std::string TempTree::path(std::string_view relative) const {
    if (relative.empty()) return root_;
    std::string full = root_ + platform::kSeparator + std::string(relative);
    for (auto at = root_.size(); at < full.size(); ++at) {
        if (platform::isSeparator(full[at])) full[at] = platform::kSeparator;
    }
    return full;
}

std::string TempTree::file(std::string_view relative, std::string_view contents,
                           std::optional<std::int64_t> mtime) {
    const auto full = path(relative);
    fs::create_directories(nativePath(full).parent_path());
    {
        std::ofstream out(nativePath(full), std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        if (!out) throw std::runtime_error("cannot write " + full);
    }
    if (mtime) system::setTime(full, *mtime);
    return full;
}

std::string TempTree::folder(std::string_view relative) {
    const auto full = path(relative);
    fs::create_directories(nativePath(full));
    return full;
}

std::string TempTree::link(std::string_view relative, std::string_view target) {
    const auto full = path(relative);
    fs::create_directories(nativePath(full).parent_path());
    system::makeLink(std::string(target), full);
    return full;
}

std::string TempTree::deepFolder(std::string_view relative, std::size_t length) {
    std::string full = path(relative);
    while (full.size() < length) {
        // Room for a separator and a name; a step that would leave room for a separator
        // alone is shortened, so that the path never ends in one.
        const std::size_t room = length - full.size() - 1;
        const std::size_t name = room == 201 ? 199 : std::min<std::size_t>(room, 200);
        full.append(1, '/').append(name, 'x');
    }
    fs::create_directories(full);
    return full;
}

std::string TempTree::fifo(std::string_view relative) {
    const auto full = path(relative);
    fs::create_directories(nativePath(full).parent_path());
    system::makeFifo(full);
    return full;
}

void TempTree::setTime(std::string_view relative, std::int64_t mtime) {
    system::setTime(path(relative), mtime);
}

std::int64_t TempTree::time(std::string_view relative) const {
    return system::time(path(relative));
}

void TempTree::setMode(std::string_view relative, unsigned mode) {
    system::setMode(path(relative), mode);
}

unsigned TempTree::mode(std::string_view relative) const {
    return system::mode(path(relative));
}

bool TempTree::exists(std::string_view relative) const {
    return system::exists(path(relative));
}

std::string TempTree::read(std::string_view relative) const {
    std::ifstream in(nativePath(path(relative)), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path(relative));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> TempTree::list(std::string_view relative) const {
    std::vector<std::string> entries;
    const fs::path base = nativePath(path(relative));
    for (auto it = fs::recursive_directory_iterator(base); it != fs::recursive_directory_iterator();
         ++it) {
        const auto relativeName = it->path().lexically_relative(base).generic_u8string();
        std::string name(relativeName.begin(), relativeName.end());
        if (it->is_directory() && !it->is_symlink()) name += "/";
        entries.push_back(name);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace morvex::test
