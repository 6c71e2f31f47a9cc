#pragma once
// The order of every listing and of a view's subfolders, by the texts a person reads:
// letter case ignored (ASCII folding), a text in brackets compared without its closing
// bracket, ties broken by the bytes, so that the order is total and stable.

#include <string_view>

namespace morvex {

// Below zero when `a` comes first, zero for the same bytes, above zero when `b` does.
int listingCompare(std::string_view a, std::string_view b);

inline bool listingLess(std::string_view a, std::string_view b) {
    return listingCompare(a, b) < 0;
}

// The order of two listing entries, each its text ("[name]" for a folder) and whether it is
// a folder: by their texts, and a folder before a file of the same text ("[x]" beside a
// folder x), so that equal entries of two listings meet in one step through both.
bool entryLess(std::string_view a, bool aFolder, std::string_view b, bool bFolder);

}  // namespace morvex
