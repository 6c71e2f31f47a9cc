/*
 * Puts what is remembered of a job into German sentences. The small texts are built first and the
 * longer ones wrap them: backupEndText goes into lastBackupText, and that into overdueJobText, so
 * a change of wording in one shows in all that use it. Nothing is stored here; times arrive as
 * seconds and are turned into local calendar time on each call.
 */
#include "words/JobWords.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/LocalTime.h"
#include "words/PassWords.h"

namespace morvex {

namespace {

// "16.12.2026 03:30", as a person reads it.
std::string shownTime(std::int64_t seconds) {
    const platform::CalendarTime t = platform::localCalendar(seconds);
    char text[32] = {};
    // Day and month are padded to two digits. Month and year are printed without an offset, unlike
    // the fields of a std::tm. The text takes 16 characters, well within the buffer.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", t.day, t.month, t.year, t.hour,
                  t.minute);
    return text;
}

}  // namespace

std::string backupEndText(const settings::LastBackup& last) {
    switch (last.end) {
        case settings::BackupEnd::Stopped:
            return "abgebrochen";
        case settings::BackupEnd::Failures:
            // "Fehler" is the same in singular and plural, so a count of 1 needs no case of its
            // own.
            return std::to_string(last.counts.failures) + " Fehler";
        case settings::BackupEnd::Done:
            break;
    }
    return "ohne Fehler";
}

std::string targetDriveChangedText(const std::string& job, const std::string& lastDrive,
                                   const std::string& nowDrive) {
    return "Das Ziel von \u201E" + job +
           "\u201C liegt nicht mehr auf demselben Laufwerk wie bei der letzten Sicherung. "
           "Ist das Laufwerk angeschlossen?\nLetzte Sicherung: " +
           lastDrive + "\nJetzt: " + nowDrive;
}

std::string lastBackupText(const settings::LastBackup& last) {
    return "zuletzt gesichert: " + shownTime(last.endedAt) + ", " + backupEndText(last);
}

std::string scheduledTroubleTitle(const std::string& job,
                                  const settings::ScheduledTrouble& trouble) {
    const std::string title = "Geplante Sicherung von \u201E" + job + "\u201C";
    switch (trouble.end) {
        case settings::ScheduledEnd::Refused:
            return title + " abgelehnt";
        case settings::ScheduledEnd::NotStarted:
            return title + " nicht gestartet";
        case settings::ScheduledEnd::Failures:
            break;
    }
    return title + " mit Fehlern";
}

std::string scheduledTroubleText(const std::string& job,
                                 const settings::ScheduledTrouble& trouble) {
    // The title, the time in brackets and then the reason on a new line, as in "... abgelehnt
    // (16.12.2026 03:30):".
    return scheduledTroubleTitle(job, trouble) + " (" + shownTime(trouble.at) + "):\n" +
           trouble.what;
}

// With 5 failures this gives "5 Fehler", three lines of path and reason, and "und 2 weitere". With
// 3 or fewer the last line is left out, and an empty list gives just "0 Fehler".
std::string firstFailuresText(const FailureList& failures) {
    constexpr std::size_t kShown = 3;
    const std::size_t shown = std::min(failures.size(), kShown);
    std::string text = countText(failures.size()) + " Fehler";
    for (std::size_t i = 0; i < shown; ++i)
        text += "\n" + failures[i].path + ": " + failureReason(failures[i]);
    if (failures.size() > shown) text += "\nund " + countText(failures.size() - shown) + " weitere";
    return text;
}

// A null `last` means the job has no backup yet; with `overdue` set that reads "noch nie
// gesichert, überfällig".
std::string lastBackupText(const settings::LastBackup* last, bool overdue) {
    const std::string text = last ? lastBackupText(*last) : kNeverBackedUp;
    return overdue ? text + ", " + kOverdue : text;
}

// Passes false for `overdue`, as the sentence has already said it and would otherwise repeat it in
// the brackets.
std::string overdueJobText(const std::string& job, const settings::LastBackup* last) {
    return "\u201E" + job + "\u201C ist " + kOverdue + " (" + lastBackupText(last, false) + ")";
}

std::string sortableTime(std::int64_t seconds) {
    const platform::CalendarTime t = platform::localCalendar(seconds);
    char text[32] = {};
    // Year first and zero-padded, so comparing the texts as plain strings puts them in order of
    // time.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return text;
}

}  // namespace morvex
