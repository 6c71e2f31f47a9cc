#include "words/JobWords.h"

#include <ctime>

namespace morvex {

namespace {

std::string localTime(std::int64_t seconds, const char* format) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
#ifdef _WIN32
    localtime_s(&parts, &time);
#else
    localtime_r(&time, &parts);
#endif
    char text[32] = {};
    std::strftime(text, sizeof text, format, &parts);
    return text;
}

}  // namespace

std::string backupEndText(const settings::LastBackup& last) {
    switch (last.end) {
        case settings::BackupEnd::Stopped:
            return "abgebrochen";
        case settings::BackupEnd::Failures:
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
    return "zuletzt gesichert: " + localTime(last.endedAt, "%d.%m.%Y %H:%M") + ", " +
           backupEndText(last);
}

std::string sortableTime(std::int64_t seconds) {
    return localTime(seconds, "%Y-%m-%d %H:%M");
}

}  // namespace morvex
