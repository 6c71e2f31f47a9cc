#pragma once
// The program's four-part file version, and how it travels inside the executable: a marker
// of fixed bytes, the four numbers and a check value, which readFileVersion finds by reading
// the file. On Linux this stands in for a version resource.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct FileVersion {
    std::uint16_t major = 0, minor = 0, release = 0, build = 0;
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

inline constexpr std::string_view kVersionMagic = "\x7fMORVEX-FILE-VERSION\x01";
inline constexpr std::size_t kVersionMarkerSize = kVersionMagic.size() + 8 + 4;
using VersionMarker = std::array<unsigned char, kVersionMarkerSize>;

// FNV-1a over the eight bytes of the numbers: it tells a real marker from a copy of the
// magic bytes that happens to stand elsewhere in a file (the reader's own constant, say).
constexpr std::uint32_t versionCheck(const unsigned char* numbers) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < 8; ++i) hash = (hash ^ numbers[i]) * 16777619u;
    return hash;
}

// The marker bytes for `version`: magic, the numbers little-endian in the order major,
// minor, release, build, then the check value little-endian.
constexpr VersionMarker makeVersionMarker(const FileVersion& version) {
    VersionMarker m{};
    std::size_t at = 0;
    for (char c : kVersionMagic) m[at++] = static_cast<unsigned char>(c);
    const std::uint16_t parts[] = {version.major, version.minor, version.release, version.build};
    for (std::uint16_t p : parts) {
        m[at++] = static_cast<unsigned char>(p & 0xff);
        m[at++] = static_cast<unsigned char>(p >> 8);
    }
    const std::uint32_t check = versionCheck(&m[kVersionMagic.size()]);
    for (int shift = 0; shift < 32; shift += 8)
        m[at++] = static_cast<unsigned char>(check >> shift);
    return m;
}

// The version carried in a file's bytes; `version` is left as it was when the bytes hold
// no valid marker.
void readVersionMarker(std::string_view bytes, FileVersion& version);

// Reads the version of the file `fileName`. A bare name is looked up in the folder of the
// running executable, as Windows looks up a module; a missing or unreadable file, or one
// without a marker, leaves `version` unchanged.
void readFileVersion(const std::string& fileName, FileVersion& version);

// "major.minor.release.build" in decimal.
std::string versionText(const FileVersion& version);
