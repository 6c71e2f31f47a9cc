#pragma once
// The file version that a program file carries in its version resource (Windows).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace morvex::platform {

// major, minor, release, build
using VersionNumbers = std::array<std::uint16_t, 4>;

// The file version in the version resource of the file at `path`; nothing when the file
// has none, can't be read, or the system keeps no such resources (Linux).
std::optional<VersionNumbers> readVersionResource(const std::string& path);

}  // namespace morvex::platform
