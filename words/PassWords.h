#pragma once
// The German words of what the engine reports, as the main window and morvex-cli both show
// them: the kinds of results, the status label, the summary of a pass, the reasons of
// failures and the messages of the engine's errors. The engine itself has none.

#include <chrono>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "engine/pass/PassCounts.h"
#include "engine/pass/PassRequest.h"
#include "engine/pass/PassStatus.h"
#include "engine/pass/PassSummary.h"
#include "engine/pass/ResultKind.h"
#include "engine/platform/SysError.h"

namespace morvex {

std::string_view kindText(ResultKind kind);
std::string_view statusText(PassStatus status);

// A count with its thousands grouped by points: "1.234.567".
std::string countText(std::uint64_t count);
// An amount of bytes in decimal units, one decimal place from kB up: "512 Bytes", "45,3 MB".
std::string byteText(std::uint64_t bytes);
// A time taken: "0,4 s" and "9,9 s" under ten seconds, then "12 s", "3 min 12 s", "1 h 3 min".
std::string durationText(std::chrono::milliseconds duration);
// What a pass has found so far: "120 neu, 3 neuer, 2 anders, 1 Fehler", with "4 inhalt, "
// before the failures when a check by contents found any, and for a backup "; 45,3 MB
// kopiert" after it.
std::string passCountsText(PassKind kind, const PassCounts& counts);
// What a backup did with the files it replaced: "3 Versionen aufbewahrt (12,0 MB), 5 alte
// Versionen entfernt".
std::string versionsText(const VersionCounts& versions);
// What a pass found, and how long it took: "120 neu, 3 neuer, 2 anders, 1 Fehler; 45,3 MB
// kopiert in 12 s" after a backup, "...; geprüft in 12 s" after a check. A backup that kept
// or removed versions says so after it: "...; 3 Versionen aufbewahrt (12,0 MB), 0 alte
// Versionen entfernt".
std::string passSummaryText(PassKind kind, const PassCounts& counts,
                            std::chrono::milliseconds duration, const VersionCounts& versions = {});
// How far a verified backup is in reading its copies back: "überprüfe 12 von 340 Kopien";
// and at its end: "340 Kopien überprüft".
std::string verifyingText(std::uint64_t verified, std::uint64_t copies);
std::string verifiedText(std::uint64_t verified);
// What a listing shows in place of the entries of a folder it could not read.
std::string unreadableFolderText(const platform::SysError& error);
// Why the failure happened: the system's own wording, or morvex's where the failure is one
// of its own findings.
std::string failureReason(const Failure& failure);
// What the user is told of an error: its message, worded here for the engine's own.
std::string errorMessage(const std::exception& error);

}  // namespace morvex
