#include "words/PassWords.h"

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
    }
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

std::string failureReason(const Failure& failure) {
    switch (failure.kind) {
        case FailureKind::FolderMoved:
            return "der Ordner wurde während des Durchlaufs verschoben oder ersetzt";
        case FailureKind::SourceChanged:
            return "die Datei hat sich während des Kopierens geändert";
        case FailureKind::ReplacedBySameName:
            return "ersetzt durch " + failure.replacedBy;
        case FailureKind::AlreadyInFolder:
            return "war schon im Ordner und wurde ersetzt";
        case FailureKind::ThreadsNotStarted:
            return "der Durchlauf konnte seine Threads nicht starten (" + failure.error.reason() +
                   ")";
        default:
            return failure.error.reason();
    }
}

namespace {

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

std::string errorMessage(const std::exception& error) {
    if (const auto* mask = dynamic_cast<const MaskError*>(&error)) {
        return "'" + mask->mask() + "' ist eine ungültige Maske für (" +
               std::to_string(mask->position()) + ")";
    }
    if (const auto* engine = dynamic_cast<const EngineError*>(&error)) return engineMessage(*engine);
    return error.what();
}

}  // namespace morvex
