/*
 * Words the warning that a job's target is on another drive than at its last backup, with each
 * drive on its own line.
 */
#include "words/DriveWords.h"

namespace morvex {

std::string targetDriveChangedText(const std::string& job, const std::string& lastDrive,
                                   const std::string& nowDrive) {
    return "Das Ziel von \u201E" + job +
           "\u201C liegt nicht mehr auf demselben Laufwerk wie bei der letzten Sicherung. "
           "Ist das Laufwerk angeschlossen?\nLetzte Sicherung: " +
           lastDrive + "\nJetzt: " + nowDrive;
}

}  // namespace morvex
