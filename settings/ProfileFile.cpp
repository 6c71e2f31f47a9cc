/*
 * Gives access to single values of one profile file by handing its whole text to the rules of
 * ProfileText. Reads go through readValue, which loads the file and looks the value up; readText
 * and readNumber narrow its answer. Writes go through writeText, which loads the current text, has
 * withValue build the new one and replaces the file. A failed read ends in the fallback, a failed
 * write in a MorvexError.
 */
#include "settings/ProfileFile.h"

#include <string>
#include <utility>

#include "engine/MorvexError.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SettingsFolder.h"
#include "settings/ProfileText.h"

namespace morvex::settings {

std::string settingsFilePath() {
    return platform::settingsFilePath("morvex.ini");
}

ProfileFile::ProfileFile(std::string path) : path_(std::move(path)) {}

std::string ProfileFile::readText(const std::string& section, const std::string& key,
                                  const std::string& fallback) const {
    return readValue(section, key, fallback).text;
}

FoundValue ProfileFile::readValue(const std::string& section, const std::string& key,
                                  const std::string& fallback) const {
    const auto file = platform::readFile(path_);
    // The fallback serves as both text and whole, so cut() is false for it whatever its length.
    if (!file) return {fallback, fallback};
    return lookUpValue(*file, section, key).value_or(FoundValue{fallback, fallback});
}

std::int32_t ProfileFile::readNumber(const std::string& section, const std::string& key,
                                     std::int32_t fallback) const {
    // An empty text is no number, so a missing key ends in `fallback` just as a stored "12a" does;
    // "$10" gives 16.
    return parseNumber(readText(section, key, "")).value_or(fallback);
}

void ProfileFile::requireReadable() const {
    const auto file = platform::readFile(path_);
    if (file || file.error().notFound()) return;
    const auto& error = file.error();
    const std::string reason = error.notRegularFile() ? "sie ist keine gewöhnliche Datei"
                               : error.tooLarge()     ? "sie ist größer als 16 MB"
                                                      : error.reason();
    throw MorvexError("Die Einstellungsdatei " + path_ + " kann nicht gelesen werden: " + reason);
}

void ProfileFile::writeText(const std::string& section, const std::string& key,
                            const std::string& value) {
    const MorvexError refused("In " + path_ + " kann nicht geschrieben werden");
    // A line break would split the value and could forge keys or sections (a Linux folder
    // name may hold one); such a value cannot be stored.
    if (value.find_first_of("\r\n") != std::string::npos) throw refused;
    auto file = platform::readFile(path_);
    // Rewriting a file that exists but cannot be read would drop everything in it.
    if (!file && !file.error().notFound()) throw refused;
    // A missing file counts as empty text, from which withValue makes one section with one key.
    const std::string current = file ? std::move(*file) : std::string();
    // The folder comes first; when that fails, `||` keeps the write from being tried.
    if (platform::createFolders(platform::folderPart(path_)) ||
        platform::writeFileAtomic(path_, withValue(current, section, key, value))) {
        throw refused;
    }
}

void ProfileFile::writeNumber(const std::string& section, const std::string& key,
                              std::int32_t value) {
    writeText(section, key, std::to_string(value));
}

}  // namespace morvex::settings
