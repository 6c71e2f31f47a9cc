#pragma once
// The German words for what morvex remembers of a stored job: when its last backup ended
// and how, a target no longer on the drive of that backup, and a scheduled backup that went
// wrong. Shared by the window and morvex-cli.

#include <cstdint>
#include <string>

#include "engine/pass/PassSummary.h"
#include "settings/JobStates.h"

namespace morvex {

// Names the job and both drives, and asks whether the drive is plugged in.
std::string targetDriveChangedText(const std::string& job, const std::string& lastDrive,
                                   const std::string& nowDrive);

// "zuletzt gesichert: 16.12.2026 03:30, 2 Fehler", in local time.
std::string lastBackupText(const settings::LastBackup& last);
// The same, "noch nie gesichert" without a backup, and ", überfällig" after it for a job
// whose scheduled backups are overdue.
std::string lastBackupText(const settings::LastBackup* last, bool overdue);
// "„Fotos" ist überfällig (zuletzt gesichert: ...)".
std::string overdueJobText(const std::string& job, const settings::LastBackup* last);
// How it ended: "ohne Fehler", "2 Fehler" or "abgebrochen".
std::string backupEndText(const settings::LastBackup& last);
inline constexpr const char* kNeverBackedUp = "noch nie gesichert";
// A job on a timer whose backups have stopped getting through.
inline constexpr const char* kOverdue = "überfällig";

// The desktop notice's title: "Geplante Sicherung von „Fotos": 2 Fehler".
std::string scheduledTroubleTitle(const std::string& job,
                                  const settings::ScheduledTrouble& trouble);
// What the window tells at its next start: the title, when, and what went wrong.
std::string scheduledTroubleText(const std::string& job, const settings::ScheduledTrouble& trouble);
// The first few failures, one a line as "path: reason", and how many more there are.
std::string firstFailuresText(const FailureList& failures);

// The local time of `seconds` since 1970 as "2026-12-16 03:30", for scripts to sort.
std::string sortableTime(std::int64_t seconds);

}  // namespace morvex
