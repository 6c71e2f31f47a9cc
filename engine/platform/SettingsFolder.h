#pragma once
// Where morvex.ini and morvexaus.txt live: both always in the same folder.

#include <string>

namespace morvex::platform {

// MORVEX_CONFIG_DIR when set; else the executable's folder when a morvex.ini already stands
// there (a portable copy is made by putting one there: a writable build or install folder
// alone would lose the jobs with it); else $XDG_CONFIG_HOME/morvex, by default
// ~/.config/morvex, and %APPDATA%\morvex on Windows. The folder need not exist yet: writers
// create it on the first write.
std::string settingsFolder();

// The same rule for a program that lives in `executableFolder`.
std::string settingsFolderFor(const std::string& executableFolder);

// Where a user's settings live when neither MORVEX_CONFIG_DIR nor a portable copy says
// otherwise: $XDG_CONFIG_HOME/morvex (default ~/.config/morvex), %APPDATA%\morvex on Windows.
std::string userSettingsFolder();

// The full path of `fileName` in the settings folder.
std::string settingsFilePath(const std::string& fileName);

}  // namespace morvex::platform
