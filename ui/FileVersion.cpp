/*
 * Finds a file's four version numbers, first in its version resource, then in a marker among its
 * bytes, and turns them into text. The caller's version is written only once a source has been
 * found, so the value passed in serves as the fallback.
 */
#include "ui/FileVersion.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/VersionResource.h"

namespace {

std::uint16_t number(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Little-endian, built from the top byte down: 78 56 34 12 gives 0x12345678. The cast to unsigned
// char keeps a byte above 0x7f from being sign-extended.
std::uint32_t check(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

void readVersionMarker(std::string_view bytes, FileVersion& version) {
    for (auto at = bytes.find(kVersionMagic); at != std::string_view::npos;
         at = bytes.find(kVersionMagic, at + 1)) {
        const std::size_t numbers = at + kVersionMagic.size();
        // Too little room here means too little for each later match as well, so the search ends;
        // a wrong check value only moves it on.
        if (bytes.size() - at < kVersionMarkerSize) return;
        const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data() + numbers);
        if (check(bytes, numbers + 8) != versionCheck(raw)) continue;
        version = {number(bytes, numbers), number(bytes, numbers + 2), number(bytes, numbers + 4),
                   number(bytes, numbers + 6)};
        return;
    }
}

void readFileVersion(const std::string& fileName, FileVersion& version) {
    using namespace morvex::platform;
    const bool bare = fileNamePart(fileName).size() == fileName.size();
    const std::string path = bare ? joinPath(folderPart(executablePath()), fileName) : fileName;
    if (const auto resource = readVersionResource(path)) {
        version = {(*resource)[0], (*resource)[1], (*resource)[2], (*resource)[3]};
        return;
    }
    const auto bytes = readFile(path);
    if (bytes) readVersionMarker(*bytes, version);
}

std::string versionText(const FileVersion& version) {
    return std::to_string(version.major) + '.' + std::to_string(version.minor) + '.' +
           std::to_string(version.release) + '.' + std::to_string(version.build);
}
