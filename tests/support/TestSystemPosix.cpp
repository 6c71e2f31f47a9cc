/*
 * Carries out the tests' file and environment requests with POSIX calls. The functions share no
 * state: the file functions take a path as plain bytes, act at once and turn a failed call into
 * std::runtime_error. Reading a time or mode, setting a time and testing existence act on a link
 * itself, not on its target.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/TempTree.h"
#include "support/TestSystem.h"

namespace fs = std::filesystem;

namespace morvex::test {

fs::path nativePath(std::string_view utf8) {
    return fs::path(std::string(utf8));
}

bool runningAsRoot() {
    return ::geteuid() == 0;
}

std::string whyPermissionsCantBeTested() {
    return runningAsRoot() ? "root passes every permission check" : "";
}

void setEnvironment(const char* name, const std::string& value) {
    if (value.empty()) {
        ::unsetenv(name);
    } else {
        ::setenv(name, value.c_str(), 1);
    }
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

namespace system {

std::string makeTemporaryFolder() {
    // mkdtemp overwrites the six X's in place, so the same string afterwards holds the name of the
    // folder it made.
    std::string pattern = (fs::temp_directory_path() / "morvex-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    return pattern;
}

void setTime(const std::string& path, std::int64_t mtime) {
    // The first entry is the access time, the second the modification time.
    const struct timespec times[2] = {{static_cast<time_t>(mtime), 0},
                                      {static_cast<time_t>(mtime), 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        throw std::runtime_error("utimensat " + path);
    }
}

std::int64_t time(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) throw std::runtime_error("lstat " + path);
    return st.st_mtim.tv_sec;
}

void setMode(const std::string& path, unsigned mode) {
    if (::chmod(path.c_str(), mode) != 0) throw std::runtime_error("chmod " + path);
}

unsigned mode(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) throw std::runtime_error("lstat " + path);
    // Drops the file type: st_mode 0100644 gives 0644.
    return st.st_mode & 07777;
}

bool exists(const std::string& path) {
    struct stat st {};
    // A link whose target is gone still exists here.
    return ::lstat(path.c_str(), &st) == 0;
}

void makeLink(const std::string& target, const std::string& path) {
    fs::create_symlink(target, path);
}

void makeFifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path);
}

}  // namespace system
}  // namespace morvex::test
