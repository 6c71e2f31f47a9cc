#pragma once
// Reads and writes morvexaus.txt for the exceptions window until the engine's exceptions
// file functions (engine/filter/ExceptionsFile.h) are on this branch: same format, same
// messages. Remove it and include that header instead once they are.

#include <string>

#include "engine/filter/FilteredListing.h"

namespace morvex::ui::interim {

// Raises "Datei <path> kann nicht geöffnet werden" when the file can't be read.
ExceptionList loadExceptions(const std::string& path);

// Raises "Datei <path> kann nicht erstellt werden" when the file can't be replaced.
void saveExceptions(const std::string& path, const ExceptionList& masks);

}  // namespace morvex::ui::interim
