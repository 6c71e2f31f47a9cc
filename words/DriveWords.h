#pragma once
// The German words for a job whose target is no longer on the drive of its last backup,
// shared by the window and morvex-cli.

#include <string>

namespace morvex {

// Names the job and both drives, and asks whether the drive is plugged in.
std::string targetDriveChangedText(const std::string& job, const std::string& lastDrive,
                                   const std::string& nowDrive);

}  // namespace morvex
