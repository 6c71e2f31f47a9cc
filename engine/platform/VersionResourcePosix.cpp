/*
 * Reports no version for any path, without opening the file.
 */
#include "engine/platform/VersionResource.h"

namespace morvex::platform {

std::optional<VersionNumbers> readVersionResource(const std::string&) {
    return std::nullopt;
}

}  // namespace morvex::platform
