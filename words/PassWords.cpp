/*
 * Turns the results, counts and errors of a pass into the German words shown to the user. Numbers
 * go through a few small formatters for grouping, tenths, bytes and durations, and the longer
 * lines are put together from those, so that a figure looks alike wherever it appears.
 * passSummaryText is the widest of them and joins counts, duration and kept versions. Errors take
 * a separate path: failureReason words one failed file, errorMessage an exception. The functions
 * keep no state between calls.
 */
#include "words/PassWords.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "engine/MorvexError.h"
#include "engine/filter/Mask.h"

namespace morvex {

std::string_view kindText(ResultKind kind) {
    switch (kind) {
        case ResultKind::New:
            return "neu";
        case ResultKind::Newer:
            return "neuer";
        case ResultKind::Different:
            return "anders";
        case ResultKind::Contents:
            return "inhalt";
    }
    // Reached only by a value that is none of the enumerators; the caller then gets an empty text.
    return {};
}

std::string_view statusText(PassStatus status) {
    switch (status) {
        case PassStatus::Ready:
            return "bereit";
        case PassStatus::Running:
            return "in aktion";
        case PassStatus::Done:
            return "fertig";
        case PassStatus::Stopped:
            return "abgebrochen";
    }
    return {};
}

std::string countText(std::uint64_t count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in where the digits still to come are a multiple of three: 1234567 gets one
        // with 6 and one with 3 left and reads "1.234.567". The test for i > 0 keeps 123456 from
        // starting with a dot.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += '.';
        grouped += digits[i];
    }
    return grouped;
}

namespace {

// `tenths` tenths of a unit, with a decimal comma: "45,3".
std::string tenthsText(std::uint64_t tenths) {
    // Only the whole part is grouped: 12345 tenths read "1.234,5".
    return countText(tenths / 10) + "," + std::to_string(tenths % 10);
}

}  // namespace

// Decimal units, as drives are sold and as the file managers of the desktop count.
std::string byteText(std::uint64_t bytes) {
    // Below 1000 the count is exact and has no decimals.
    if (bytes < 1000) return std::to_string(bytes) + (bytes == 1 ? " Byte" : " Bytes");
    constexpr const char* kUnits[] = {"kB", "MB", "GB", "TB", "PB"};
    // `unit` and `index` move together: 1000 belongs to "kB", and each step up multiplies by 1000.
    std::uint64_t unit = 1000;
    std::size_t index = 0;
    // Rounded to tenths, 999,96 kB already reads as the next unit's "1,0 MB".
    const auto tenths = [&bytes](std::uint64_t unit) { return (bytes + unit / 20) / (unit / 10); };
    // 1500 bytes give (1500 + 50) / 100 = 15 tenths, "1,5 kB". 999960 bytes give 10000 tenths of a
    // kB, so the loop moves on and shows 10 tenths of a MB. The index test stops at "PB", the last
    // unit, where the number simply grows.
    while (index + 1 < std::size(kUnits) && tenths(unit) >= 10'000) {
        unit *= 1000;
        ++index;
    }
    return tenthsText(tenths(unit)) + " " + kUnits[index];
}

std::string durationText(std::chrono::milliseconds duration) {
    // A negative duration counts as zero; converted to unsigned as it is, it would become a huge
    // number.
    const auto ms = static_cast<std::uint64_t>(std::max<std::int64_t>(duration.count(), 0));
    // Up to 9949 ms the tenths stay below ten seconds, "9,9 s". From 9950 ms they would round to
    // "10,0 s", so whole seconds take over with "10 s".
    if (ms < 9'950) return tenthsText((ms + 50) / 100) + " s";
    // Rounded before the minutes are split off: 59500 ms become 60 seconds and read "1 min 0 s",
    // never "60 s".
    const std::uint64_t seconds = (ms + 500) / 1000;
    if (seconds < 60) return std::to_string(seconds) + " s";
    if (seconds < 3600) {
        return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
    }
    // Rounded to whole minutes before the hours are split off, so 7199 seconds become 120 minutes
    // and read "2 h 0 min" instead of "1 h 60 min".
    const std::uint64_t minutes = (seconds + 30) / 60;
    return countText(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

std::string passCountsText(PassKind kind, const PassCounts& counts) {
    std::string text = countText(counts.newFiles) + " neu, " + countText(counts.newerFiles) +
                       " neuer, " + countText(counts.differentFiles) + " anders, ";
    // Only a check by contents finds any: the other passes' lines stay as they were.
    if (counts.contentsFiles > 0) text += countText(counts.contentsFiles) + " inhalt, ";
    text += countText(counts.failures) + " Fehler";
    // Only a backup copies, so other passes get no byte count, while a backup that copied nothing
    // still says "0 Bytes kopiert".
    if (kind == PassKind::Backup) text += "; " + byteText(counts.bytesCopied) + " kopiert";
    return text;
}

std::string versionsText(const VersionCounts& versions) {
    const auto counted = [](std::uint64_t n) {
        return countText(n) + (n == 1 ? " Version" : " Versionen");
    };
    // Kept and removed choose singular or plural separately, as in "1 Version aufbewahrt (...), 2
    // alte Versionen entfernt".
    return counted(versions.kept) + " aufbewahrt (" + byteText(versions.keptBytes) + "), " +
           countText(versions.removed) + " alte " +
           (versions.removed == 1 ? "Version" : "Versionen") + " entfernt";
}

std::string passSummaryText(PassKind kind, const PassCounts& counts,
                            std::chrono::milliseconds duration, const VersionCounts& versions) {
    const std::string counted = passCountsText(kind, counts);
    const std::string took = durationText(duration);
    // For a check `versions` is not looked at, whatever it holds.
    if (kind != PassKind::Backup) return counted + "; geprüft in " + took;
    // A backup that neither kept nor removed a version leaves that part out instead of listing
    // zeros.
    if (versions.kept == 0 && versions.removed == 0) return counted + " in " + took;
    return counted + " in " + took + "; " + versionsText(versions);
}

// The noun follows the total, not the number done so far: "überprüfe 0 von 1 Kopie".
std::string verifyingText(std::uint64_t verified, std::uint64_t copies) {
    return "überprüfe " + countText(verified) + " von " + countText(copies) +
           (copies == 1 ? " Kopie" : " Kopien");
}

std::string verifiedText(std::uint64_t verified) {
    return countText(verified) + (verified == 1 ? " Kopie überprüft" : " Kopien überprüft");
}

std::string unreadableFolderText(const platform::SysError& error) {
    return "nicht lesbar: " + error.reason();
}

std::string failureReason(const Failure& failure) {
    switch (failure.kind) {
        case FailureKind::FolderMoved:
            return "der Ordner wurde während des Durchlaufs verschoben oder ersetzt";
        case FailureKind::SourceChanged:
            return "die Datei hat sich während des Kopierens geändert";
        case FailureKind::ReplacedBySameName:
            // Says which name took the file's place; `error` is not used for this kind.
            return "ersetzt durch " + failure.replacedBy;
        case FailureKind::AlreadyInFolder:
            return "war schon im Ordner und wurde ersetzt";
        case FailureKind::VerifyFailed:
            // A copy that differs has no system reason; one that can't be read back has.
            return failure.error.code == 0
                       ? "Überprüfung fehlgeschlagen"
                       : "Überprüfung fehlgeschlagen: " + failure.error.reason();
        case FailureKind::VersionNotKept:
            return "die ersetzte Datei konnte nicht aufbewahrt werden und bleibt wie sie war (" +
                   failure.error.reason() + ")";
        case FailureKind::ReservedName:
            return "der Name ist im Ziel den aufbewahrten Versionen vorbehalten: nicht gesichert";
        case FailureKind::OldVersionsNotRemoved:
            return "alte Versionen konnten nicht entfernt werden (" + failure.error.reason() + ")";
        case FailureKind::ThreadsNotStarted:
            return "der Durchlauf konnte seine Threads nicht starten (" + failure.error.reason() +
                   ")";
        // Kinds without words of their own show the plain system reason; a new kind lands here too
        // until it gets a case.
        default:
            return failure.error.reason();
    }
}

namespace {

// The engine supplies only the kind and a detail such as a path or a limit; the sentence around it
// is made here.
std::string engineMessage(const EngineError& error) {
    switch (error.kind()) {
        case EngineError::Kind::ListIndexTooLarge:
            return "Listenindex überschreitet das Maximum (" + error.detail() + ")";
        case EngineError::Kind::TooManyNames:
            return "Zu viele Namen: mehr als " + error.detail() + " Bytes";
        case EngineError::Kind::TooManyResults:
            return "Zu viele Ergebnisse";
        case EngineError::Kind::FileNotOpened:
            return "Datei " + error.detail() + " kann nicht geöffnet werden";
        case EngineError::Kind::FileNotCreated:
            return "Datei " + error.detail() + " kann nicht erstellt werden";
    }
    return error.what();
}

}  // namespace

// The casts go by the exception's real type, so pass the caught reference: a copy made as
// std::exception would lose it and fall through to what().
std::string errorMessage(const std::exception& error) {
    if (const auto* mask = dynamic_cast<const MaskError*>(&error)) {
        // Names the mask and the position the error carries, so the user can find the spot.
        return "'" + mask->mask() + "' ist eine ungültige Maske für (" +
               std::to_string(mask->position()) + ")";
    }
    if (const auto* engine = dynamic_cast<const EngineError*>(&error))
        return engineMessage(*engine);
    return error.what();
}

}  // namespace morvex
