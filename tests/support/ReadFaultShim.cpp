// Loaded with LD_PRELOAD into a program under test, makes reading one folder fail as a
// failing disk would: MORVEX_FAIL_OPENDIR names a folder whose opening fails, and
// MORVEX_FAIL_READDIR one whose reading fails after opening, both with EIO. Folders are
// matched by identity, so any path that reaches them counts, and so does either way of
// reading one: opendir and readdir, or getdents64 on an open folder.

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool isFolderNamedBy(int fd, const char* variable) {
    const char* path = std::getenv(variable);
    struct stat wanted {};
    struct stat opened {};
    return path != nullptr && ::stat(path, &wanted) == 0 && ::fstat(fd, &opened) == 0 &&
           wanted.st_dev == opened.st_dev && wanted.st_ino == opened.st_ino;
}

template <class Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

DIR* failOpening(DIR* dir) {
    if (dir == nullptr || !isFolderNamedBy(::dirfd(dir), "MORVEX_FAIL_OPENDIR")) return dir;
    next<int(DIR*)>("closedir")(dir);
    errno = EIO;
    return nullptr;
}

bool failsReading(DIR* dir) {
    if (!isFolderNamedBy(::dirfd(dir), "MORVEX_FAIL_READDIR")) return false;
    errno = EIO;
    return true;
}

}  // namespace

extern "C" {

DIR* opendir(const char* name) {
    return failOpening(next<DIR*(const char*)>("opendir")(name));
}

DIR* fdopendir(int fd) {
    return failOpening(next<DIR*(int)>("fdopendir")(fd));
}

struct dirent* readdir(DIR* dir) {
    if (failsReading(dir)) return nullptr;
    return next<dirent*(DIR*)>("readdir")(dir);
}

struct dirent64* readdir64(DIR* dir) {
    if (failsReading(dir)) return nullptr;
    return next<dirent64*(DIR*)>("readdir64")(dir);
}

// A folder held open is read through its handle's own descriptor: its first read stands for
// opening it to read.
ssize_t getdents64(int fd, void* buffer, size_t size) {
    if (isFolderNamedBy(fd, "MORVEX_FAIL_READDIR") || isFolderNamedBy(fd, "MORVEX_FAIL_OPENDIR")) {
        errno = EIO;
        return -1;
    }
    return next<ssize_t(int, void*, size_t)>("getdents64")(fd, buffer, size);
}
}
