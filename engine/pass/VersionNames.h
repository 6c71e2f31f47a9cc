#pragma once
// The names of what a backup keeps of the files it replaces: one folder at the top of the
// target, and in it one folder for each backup run that replaced any, named by the run's
// start in local time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvex {

inline constexpr std::string_view kVersionsFolder = ".morvex-versionen";

// "2026-03-29 14.05.09" for a run started then.
std::string runFolderName(std::int64_t seconds);

// The start of the run a folder's name tells, when the name is exactly one runFolderName
// gives: no other folder is ever taken for a run's.
std::optional<std::int64_t> runFolderTime(std::string_view name);

}  // namespace morvex
