#pragma once
// A folder view (DirectoryListBox): the current folder, the lines that show where it
// stands, and the listing that follows it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/listing/FolderListing.h"

namespace morvex {

struct DisplayLine {
    enum class Kind { Root, Ancestor, Current, Subfolder };
    Kind kind;
    std::string text;    // what the line shows: the root ("/", "C:\"), else a folder's name
    std::string folder;  // the folder the line stands for
};

class FolderView {
public:
    // Starts at `startFolder` (the process's current folder at program start) without
    // reading anything: the listing reads once it is shown.
    FolderView(FolderListing& listing, std::string startFolder);

    // The current folder: absolute, a root with its separator ("/", "C:\"), any other
    // folder without a trailing one.
    const std::string& directory() const { return directory_; }

    // Moves the view to `text`. An empty text and the current folder change nothing; a
    // folder that can't be entered leaves view and listing as they are. Otherwise the
    // listing has been refilled (and its subscribers have run) when this returns.
    // True when the view now shows the folder `text` names.
    bool setDirectory(const std::string& text);

    // Reads the current folder afresh: display lines and listing, with notification.
    void reread();

    // Root, each folder on the way down, the current folder, then its subfolders sorted
    // ignoring letter case.
    const std::vector<DisplayLine>& displayLines() const;

    // Why the current folder's subfolders could not be read for the display lines, which
    // then end at the current folder: a folder that can't be read is not an empty one.
    const platform::Status& readError() const;

    // The index of the current folder's line.
    std::size_t currentLine() const;

    // A double-click or Enter on a display line: moves the view to the folder it stands for.
    void navigate(std::size_t line);

    FolderListing& listing() { return listing_; }
    const FolderListing& listing() const { return listing_; }

private:
    FolderListing& listing_;
    std::string directory_;
    // Built on first use after each move, so that a pass that never looks at the lines
    // never reads a folder for them.
    mutable std::optional<std::vector<DisplayLine>> lines_;
    mutable platform::Status readError_;
};

}  // namespace morvex
