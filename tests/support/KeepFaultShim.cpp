// Loaded with LD_PRELOAD into morvex-cli under test, strikes at the steps of a backup that
// replaces a file and keeps the older copy:
// - MORVEX_KILL_AT_RENAME names a file: the process is killed outright as a rename is about
//   to give a file that name, the older copy already kept, the new one whole beside it;
// - MORVEX_NOSPACE_AT_LINK names a file: a second name of that name for an existing file
//   fails as on a full disk;
// - MORVEX_NOSPACE_AT_MKDIR names a folder: making it fails as on a full disk.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool named(const char* path, const char* variable) {
    const char* wanted = std::getenv(variable);
    if (wanted == nullptr || path == nullptr) return false;
    const char* slash = std::strrchr(path, '/');
    return std::strcmp(slash ? slash + 1 : path, wanted) == 0;
}

template <class Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    if (named(to, "MORVEX_KILL_AT_RENAME")) ::kill(::getpid(), SIGKILL);
    return next<int(int, const char*, int, const char*)>("renameat")(fromFolder, from, toFolder,
                                                                     to);
}

// An unnamed file is named by its descriptor (an empty path) or through /proc: that is no
// second name for a file the target held.
int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (from[0] != '\0' && std::strncmp(from, "/proc/", 6) != 0 &&
        named(to, "MORVEX_NOSPACE_AT_LINK")) {
        errno = ENOSPC;
        return -1;
    }
    return next<int(int, const char*, int, const char*, int)>("linkat")(fromFolder, from, toFolder,
                                                                        to, flags);
}

int mkdirat(int folder, const char* path, mode_t mode) {
    if (named(path, "MORVEX_NOSPACE_AT_MKDIR")) {
        errno = ENOSPC;
        return -1;
    }
    return next<int(int, const char*, mode_t)>("mkdirat")(folder, path, mode);
}

}  // extern "C"
