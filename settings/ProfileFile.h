#pragma once
// One profile (INI) file, read and written value by value: sections and keys matched
// ignoring letter case, lines ending CR LF, every write atomic. No copy of the file is
// kept between calls, so a change made by hand takes effect at the next read.

#include <cstdint>
#include <string>

#include "settings/ProfileText.h"

namespace morvex::settings {

// The full path of "morvex.ini" in the settings folder.
std::string settingsFilePath();

class ProfileFile {
public:
    explicit ProfileFile(std::string path);
    const std::string& path() const { return path_; }

    // Never fails: a missing file, section or key gives `fallback`.
    std::string readText(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
    // readText, with the value also as it stands whole.
    FoundValue readValue(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
    std::int32_t readNumber(const std::string& section, const std::string& key,
                            std::int32_t fallback) const;

    // Raises MorvexError "Die Einstellungsdatei <path> kann nicht gelesen werden: <reason>"
    // when the file exists but is refused (not a regular file, over 16 MB, no permission):
    // the reads above then give their fallbacks, which a caller must not take for an empty
    // file. A missing file is no error.
    void requireReadable() const;

    // Rewrites the whole file atomically, creating its folder when missing. A refused write,
    // a file that exists but cannot be read, and a value holding a line break all raise
    // MorvexError "In <path> kann nicht geschrieben werden" and leave the file as it was.
    void writeText(const std::string& section, const std::string& key, const std::string& value);
    void writeNumber(const std::string& section, const std::string& key, std::int32_t value);

private:
    std::string path_;
};

}  // namespace morvex::settings
