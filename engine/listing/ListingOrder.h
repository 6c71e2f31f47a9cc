#pragma once
// The order of every listing and of a view's subfolders: letter case ignored (ASCII
// folding), a folder's name compared inside its brackets, ties broken by the bytes, so that
// the order is total and stable.

#include <string_view>

namespace morvex {

bool listingLess(std::string_view a, std::string_view b);

}  // namespace morvex
