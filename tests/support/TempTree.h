#pragma once
// A folder tree in a fresh temporary folder, built in a line or two and removed with the
// fixture. Paths given to it are relative to its root.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvex::test {

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return root_; }
    std::string path(std::string_view relative) const;

    // Creates the file (and any missing folders above it), optionally with a modification
    // time in seconds since the epoch. Returns its full path.
    std::string file(std::string_view relative, std::string_view contents = "",
                     std::optional<std::int64_t> mtime = std::nullopt);
    std::string folder(std::string_view relative);
    std::string link(std::string_view relative, std::string_view target);
    std::string fifo(std::string_view relative);
    // Creates folders below `relative` until the full path is `length` characters long, in
    // names short enough for any file system. Returns the full path.
    std::string deepFolder(std::string_view relative, std::size_t length);

    void setTime(std::string_view relative, std::int64_t mtime);
    std::int64_t time(std::string_view relative) const;
    void setMode(std::string_view relative, unsigned mode);
    unsigned mode(std::string_view relative) const;

    bool exists(std::string_view relative) const;
    std::string read(std::string_view relative) const;

    // Every entry below `relative`, as relative paths with "/" after folders, sorted.
    std::vector<std::string> list(std::string_view relative = "") const;

private:
    std::string root_;
};

}  // namespace morvex::test
