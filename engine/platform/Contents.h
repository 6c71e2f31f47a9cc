#pragma once
// Reading what a file holds, for a comparison by contents and for the proof of a copy: a
// copy read back from the cache that just wrote it proves nothing, so the proof reads it
// from the disk.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/platform/FileSystem.h"

namespace morvex::platform {

// Where the contents come from: wherever the system has them (its cache, most often), or
// the disk itself. For the disk, Linux drops the file's cached pages before it reads, which
// works for pages already flushed; Windows reads past its cache.
enum class ReadFrom { Cache, Disk };

// Hands the contents of the file `name` of `folder` to `take`, piece by piece, start to
// end. A link is never followed: its contents are its link text. Anything but a file or a
// link is refused without waiting; a stop request ends the read with an error isStopped()
// tells.
using TakePiece = std::function<void(const char* data, std::size_t size)>;
Status readContents(const FolderHandle& folder, CStringView name, ReadFrom from,
                    const std::atomic<bool>* stop, const TakePiece& take);

// The same for the file at `path`; the folders on its way are followed, its own name not.
Status readContents(const std::string& path, ReadFrom from, const std::atomic<bool>* stop,
                    const TakePiece& take);

// Gives the file or link at `path` the modification time `time`; a link at its end is not
// followed.
Status setModifiedTime(const std::string& path, FileTime time);

}  // namespace morvex::platform
