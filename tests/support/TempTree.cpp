/*
 * Gives a test a folder of its own under the system's temporary directory, fills it with files,
 * links, pipes and deep folders, and reports what is there afterwards. Callers name entries
 * relative to the root, and path() turns these names into full ones. Helpers that create entries
 * make missing parent folders first, and failures there throw, so that a broken setup is not taken
 * for a test result. The destructor reopens closed folders and deletes the tree.
 */
#include "support/TempTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace morvex::test {

namespace {

void setMtime(const std::string& path, std::int64_t mtime) {
    // Access and modification time are both set, to a whole second, which matches time() returning
    // seconds only.
    const struct timespec times[2] = {{static_cast<time_t>(mtime), 0},
                                      {static_cast<time_t>(mtime), 0}};
    // Without this flag a link's target would be stamped, and a link to nothing would fail.
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        throw std::runtime_error("utimensat " + path);
    }
}

}  // namespace

TempTree::TempTree() {
    std::string pattern = (fs::temp_directory_path() / "morvex-test-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so it needs a writable buffer, and the
    // pattern holds the real path afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    root_ = pattern;
}

TempTree::~TempTree() {
    // Tests make folders read-only; give the rights back so that everything can go.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(
             root_, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Changing permissions follows links, so a link to a folder outside the tree must be left
        // out. The rights are added before the iterator moves on, since that step is what opens
        // the folder.
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
    }
    // If the root itself was closed, the walk above found nothing, and the ones below do the work.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    // A second walk reaches folders that were closed to the first.
    for (int i = 0; i < 2; ++i) {
        for (auto it = fs::recursive_directory_iterator(root_, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec) && !it->is_symlink(ec)) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
            }
        }
    }
    fs::remove_all(root_, ec);
}

std::string TempTree::path(std::string_view relative) const {
    return relative.empty() ? root_ : root_ + "/" + std::string(relative);
}

std::string TempTree::file(std::string_view relative, std::string_view contents,
                           std::optional<std::int64_t> mtime) {
    const auto full = path(relative);
    fs::create_directories(fs::path(full).parent_path());
    {
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        if (!out) throw std::runtime_error("cannot write " + full);
    }
    // The stream is closed by now; a flush after this point would replace the time just set.
    if (mtime) setMtime(full, *mtime);
    return full;
}

std::string TempTree::folder(std::string_view relative) {
    const auto full = path(relative);
    fs::create_directories(full);
    return full;
}

// The target is stored as given: a relative one counts from the link's own folder, not from the
// root, and it need not exist.
std::string TempTree::link(std::string_view relative, std::string_view target) {
    const auto full = path(relative);
    fs::create_directories(fs::path(full).parent_path());
    fs::create_symlink(std::string(target), full);
    return full;
}

// Appends names of x until the path has the wanted length in bytes. With 500 bytes missing, the
// steps add 201, 201 and 98, each including its separator. A path already long enough is created
// as it is.
std::string TempTree::deepFolder(std::string_view relative, std::size_t length) {
    std::string full = path(relative);
    while (full.size() < length) {
        // Room for a separator and a name; a step that would leave room for a separator
        // alone is shortened, so that the path never ends in one.
        const std::size_t room = length - full.size() - 1;
        // Names stay below the 255 bytes common file systems allow. With room for 201, a name of
        // 200 would leave one byte, so 199 is used and the next step adds "/x".
        const std::size_t name = room == 201 ? 199 : std::min<std::size_t>(room, 200);
        full.append(1, '/').append(name, 'x');
    }
    fs::create_directories(full);
    return full;
}

std::string TempTree::fifo(std::string_view relative) {
    const auto full = path(relative);
    fs::create_directories(fs::path(full).parent_path());
    if (::mkfifo(full.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + full);
    return full;
}

void TempTree::setTime(std::string_view relative, std::int64_t mtime) {
    setMtime(path(relative), mtime);
}

std::int64_t TempTree::time(std::string_view relative) const {
    struct stat st {};
    if (::lstat(path(relative).c_str(), &st) != 0)
        throw std::runtime_error("lstat " + path(relative));
    return st.st_mtim.tv_sec;
}

// chmod follows links and ignores the process's mode mask, whereas mode() reports on a link
// itself.
void TempTree::setMode(std::string_view relative, unsigned mode) {
    if (::chmod(path(relative).c_str(), mode) != 0)
        throw std::runtime_error("chmod " + path(relative));
}

unsigned TempTree::mode(std::string_view relative) const {
    struct stat st {};
    if (::lstat(path(relative).c_str(), &st) != 0)
        throw std::runtime_error("lstat " + path(relative));
    // Drops the file type but keeps the set-id and sticky bits along with the permissions.
    return st.st_mode & 07777;
}

// A link counts even when its target is missing.
bool TempTree::exists(std::string_view relative) const {
    struct stat st {};
    return ::lstat(path(relative).c_str(), &st) == 0;
}

std::string TempTree::read(std::string_view relative) const {
    std::ifstream in(path(relative), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path(relative));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lists the whole subtree with names relative to its base, such as "cfg/" and "cfg/morvex.ini". A
// link to a folder gets no slash and is not entered. Sorting is needed because directory order is
// unspecified.
std::vector<std::string> TempTree::list(std::string_view relative) const {
    std::vector<std::string> entries;
    const fs::path base = path(relative);
    for (auto it = fs::recursive_directory_iterator(base); it != fs::recursive_directory_iterator();
         ++it) {
        auto name = it->path().lexically_relative(base).string();
        if (it->is_directory() && !it->is_symlink()) name += "/";
        entries.push_back(name);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace morvex::test
