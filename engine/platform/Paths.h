#pragma once
// Path texts as morvex forms them: the root keeps its separator, every other folder has
// none, and a name is joined to its folder with one separator.

#include <string>
#include <string_view>

namespace morvex::platform {

inline constexpr char kSeparator = '/';

bool isRoot(std::string_view folder);

// folder, separator, name: plain joining, so at the root this gives "//name", which the
// kernel reads as "/name".
std::string joinPath(std::string_view folder, std::string_view name);

// An absolute folder text in the form a view stores: "." and ".." steps and repeated
// separators resolved, no trailing separator except for the root. A relative text is taken
// relative to `base`.
std::string normaliseFolder(std::string_view text, std::string_view base);

// The part of a path after its last separator.
std::string_view fileNamePart(std::string_view path);

// The part of a path before its last separator; the root for a name directly under it.
std::string folderPart(std::string_view path);

}  // namespace morvex::platform
