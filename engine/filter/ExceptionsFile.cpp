/*
 * Turns the exception masks into text and back, and reads and writes that text in the settings
 * folder. Loading and saving both report a failure as an EngineError that carries the path.
 */
#include "engine/filter/ExceptionsFile.h"

#include <algorithm>

#include "engine/MorvexError.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SettingsFolder.h"

namespace morvex {

std::string exceptionsFilePath() {
    return platform::settingsFilePath("morvexaus.txt");
}

ExceptionList parseExceptions(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    ExceptionList masks;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        masks.emplace_back(text.substr(pos, end - pos));
        pos = end;
        // An optional CR and then an optional LF make CR LF one line end: "a", CR LF, CR LF, "b"
        // gives the masks "a", "" and "b".
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    }
    return masks;
}

std::string formatExceptions(const ExceptionList& masks) {
    std::string text;
    for (const auto& mask : masks) text.append(mask).append("\r\n");
    return text;
}

ExceptionList loadExceptions(const std::string& path) {
    const auto contents = platform::readFile(path);
    if (!contents) throw EngineError(EngineError::Kind::FileNotOpened, path);
    return parseExceptions(*contents);
}

void saveExceptions(const std::string& path, const ExceptionList& masks) {
    // Either call yields a true value on failure, and || skips the write when the folder could not
    // be created.
    if (platform::createFolders(platform::folderPart(path)) ||
        platform::writeFileAtomic(path, formatExceptions(masks))) {
        throw EngineError(EngineError::Kind::FileNotCreated, path);
    }
}

}  // namespace morvex
