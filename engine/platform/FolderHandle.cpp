// What every open folder does alike, whatever the system: it owns its handle alone and
// closes it once. Opening, closing and looking in are in the files of each system.

#include <utility>

#include "engine/platform/FileSystem.h"

namespace morvex::platform {

FolderHandle::FolderHandle(std::intptr_t handle, std::string path, EntryInfo info)
    : handle_(handle), path_(std::move(path)), info_(info) {}

FolderHandle::~FolderHandle() {
    close();
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)),
      path_(std::move(other.path_)),
      info_(other.info_),
      listed_(other.listed_) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, -1);
        path_ = std::move(other.path_);
        info_ = other.info_;
        listed_ = other.listed_;
    }
    return *this;
}

}  // namespace morvex::platform
