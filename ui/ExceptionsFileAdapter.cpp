/*
 * Converts the exception list to and from its text file, one mask a line. Loading reads the whole
 * file and splits it; saving builds the whole text first and then replaces the file in one step.
 * Either way a failure becomes a MorvexError carrying the path.
 */
#include "ui/ExceptionsFileAdapter.h"

#include <algorithm>
#include <string_view>

#include "engine/MorvexError.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace morvex::ui::interim {

namespace {

// CR LF, a lone CR and a lone LF each end a line; the text ends at its first 0 byte.
ExceptionList parse(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    ExceptionList masks;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", i), text.size());
        masks.emplace_back(text.substr(i, end - i));
        i = end;
        // CR and LF are each skipped at most once, so "a\r\n\r\nb" gives "a", "" and "b": a blank
        // line stays as an empty mask, while a final line end adds none.
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
    }
    return masks;
}

}  // namespace

ExceptionList loadExceptions(const std::string& path) {
    const auto text = platform::readFile(path);
    if (!text) throw MorvexError("Datei " + path + " kann nicht geöffnet werden");
    return parse(*text);
}

void saveExceptions(const std::string& path, const ExceptionList& masks) {
    std::string text;
    for (const auto& mask : masks) text.append(mask).append("\r\n");
    if (platform::createFolders(platform::folderPart(path)) ||
        platform::writeFileAtomic(path, text)) {
        throw MorvexError("Datei " + path + " kann nicht erstellt werden");
    }
}

}  // namespace morvex::ui::interim
