#pragma once
// Path texts as morvex forms them: a root keeps its separator ("/" on Linux, "C:\" on
// Windows), every other folder has none, and a name is joined to its folder with one
// separator. On Windows "/" is taken as a separator too wherever a path is typed.

#include <string>
#include <string_view>

namespace morvex::platform {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

bool isSeparator(char c);

bool isRoot(std::string_view folder);

// The root a path starts from, with its separator ("/", "C:\", "\\server\share\"); empty
// for a relative path.
std::string_view rootOf(std::string_view path);

// folder, separator, name: plain joining, so at the root this gives "//name" ("C:\\name"),
// which the file system reads as "/name" ("C:\name").
std::string joinPath(std::string_view folder, std::string_view name);

// The path of the subfolder `name` of `folder` as entering it writes it: one separator,
// under the root too ("/name", "C:\\name").
std::string subfolderPath(std::string_view folder, std::string_view name);

// An absolute folder text in the form a view stores: "." and ".." steps and repeated
// separators resolved, no trailing separator except for a root. A relative text is taken
// relative to `base`; on Windows a text that starts with one separator from the root of
// `base`, and "D:" alone or "D:name" from the root of drive D (or from `base` when it lies on D).
std::string normaliseFolder(std::string_view text, std::string_view base);

// The part of a path after its last separator.
std::string_view fileNamePart(std::string_view path);

// The part of a path before its last separator; the root for a name directly under it.
std::string folderPart(std::string_view path);

}  // namespace morvex::platform
