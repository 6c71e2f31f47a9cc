#pragma once
// The exceptions file "morvexaus.txt": the exception masks as plain lines, read when the
// exceptions window is created and written when it closes.

#include <string>
#include <string_view>

#include "engine/filter/FilteredListing.h"

namespace morvex {

// morvexaus.txt in the settings folder, beside morvex.ini.
std::string exceptionsFilePath();

// The masks of a file's text: it ends at the first 0 byte; CR LF, a lone CR and a lone LF
// each end one line (so LF CR is two line ends); a line break at the very end adds no empty
// mask. Nothing is trimmed.
ExceptionList parseExceptions(std::string_view text);

// Every mask followed by CR LF, the last one included; an empty list gives no bytes.
std::string formatExceptions(const ExceptionList& masks);

// Raises EngineError FileNotOpened when the file can't be read, also when it does not
// exist.
ExceptionList loadExceptions(const std::string& path);

// Creates the file's folder when missing and replaces the file in one step. Raises
// EngineError FileNotCreated when either fails.
void saveExceptions(const std::string& path, const ExceptionList& masks);

}  // namespace morvex
