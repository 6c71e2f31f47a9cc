/*
 * Turns a current folder into the lines of a folder tree and moves a listing along with it. A move
 * checks the new folder first, then stores it, drops the cached lines and hands the folder to the
 * listing. The lines are built when next asked for, and that same build sets the read error.
 */
#include "engine/listing/FolderView.h"

#include <algorithm>

#include "engine/listing/ListingOrder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace morvex {

namespace {

std::vector<DisplayLine> buildDisplayLines(const std::string& current, platform::Status& error) {
    using Kind = DisplayLine::Kind;
    std::vector<DisplayLine> lines;
    const std::string root(platform::rootOf(current));
    lines.push_back({platform::isRoot(current) ? Kind::Current : Kind::Root, root, root});
    if (!platform::isRoot(current)) {
        // For "/usr/lib" with root "/", the search starts at 1 and finds the separator at 4,
        // giving the ancestor "/usr"; the next search finds none, so substr takes the whole text
        // as the current folder.
        for (auto cut = current.find(platform::kSeparator, root.size());;
             cut = current.find(platform::kSeparator, cut + 1)) {
            const std::string folder = current.substr(0, cut);
            const bool last = cut == std::string::npos;
            lines.push_back({last ? Kind::Current : Kind::Ancestor,
                             std::string(platform::fileNamePart(folder)), folder});
            if (last) break;
        }
    }
    std::vector<std::string> subfolders;
    auto read = platform::readFolder(current);
    error.reset();
    if (!read) {
        error = read.error();
        return lines;
    }
    for (auto& e : *read) {
        if (e.kind == platform::EntryKind::Folder && !e.hidden)
            subfolders.push_back(std::move(e.name));
    }
    std::sort(subfolders.begin(), subfolders.end(), listingLess);
    for (auto& name : subfolders) {
        lines.push_back({Kind::Subfolder, name,
                         platform::joinPath(platform::isRoot(current) ? "" : current, name)});
    }
    return lines;
}

}  // namespace

FolderView::FolderView(FolderListing& listing, std::string startFolder)
    : listing_(listing), directory_(std::move(startFolder)) {
    listing_.setFolder(directory_);
}

bool FolderView::setDirectory(const std::string& text) {
    if (text.empty()) return false;
    if (text == directory_) return true;
    const auto resolved = platform::resolveFolder(text, directory_);
    if (!resolved) return false;
    const std::string& folder = *resolved;
    if (folder == directory_) return true;
    if (!platform::canEnterFolder(folder)) return false;
    directory_ = folder;
    // Done before setFolder, whose refill runs the subscribers: one that asks for the lines then
    // gets those of the new folder.
    lines_.reset();
    listing_.setFolder(directory_);
    return true;
}

void FolderView::reread() {
    lines_.reset();
    listing_.refill();
}

const std::vector<DisplayLine>& FolderView::displayLines() const {
    if (!lines_) lines_ = buildDisplayLines(directory_, readError_);
    return *lines_;
}

const platform::Status& FolderView::readError() const {
    // Builds the lines if a move dropped them, since only that build sets the error.
    displayLines();
    return readError_;
}

std::size_t FolderView::currentLine() const {
    const auto& lines = displayLines();
    const auto it = std::find_if(lines.begin(), lines.end(), [](const DisplayLine& l) {
        return l.kind == DisplayLine::Kind::Current;
    });
    return static_cast<std::size_t>(it - lines.begin());
}

void FolderView::navigate(std::size_t line) {
    const auto& lines = displayLines();
    // The copy is needed: a move drops the lines, and the text would be gone while setDirectory
    // still holds a reference to it.
    if (line < lines.size()) setDirectory(std::string(lines[line].folder));
}

}  // namespace morvex
