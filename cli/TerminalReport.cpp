/*
 * Follows a pass through the PassListener calls, with result records on out_ and the live line and
 * closing summary on err_. The calls keep running counts for refresh to draw, while finish prints
 * the totals of the PassSummary. Both streams may share one terminal, so the live line is erased
 * before a record or the summary appears. counts() holds the failures and bytes only after finish.
 */
#include "cli/TerminalReport.h"

#include <ostream>

#include "engine/pass/Results.h"
#include "words/PassWords.h"

namespace morvex::cli {

TerminalReport::TerminalReport(std::ostream& out, std::ostream& err, bool nullEnded, bool live)
    : out_(out), err_(err), results_(out, nullEnded), live_(live) {}

void TerminalReport::resultsCleared() {
    entries_ = files_ = bytes_ = 0;
    verifying_.reset();
}

void TerminalReport::progressChanged(int) {
    ++entries_;
}

void TerminalReport::resultAdded(const ResultRow& row) {
    clearLiveLine();
    results_.write({kindText(row.kind), row.folder, row.name});
    counts_.addResult(row.kind);
}

void TerminalReport::fileCopied(const std::string&, std::uint64_t bytes) {
    ++files_;
    bytes_ += bytes;
}

void TerminalReport::verifyingCopies(std::uint64_t verified, std::uint64_t copies) {
    verifying_.emplace(verified, copies);
}

void TerminalReport::refresh() {
    if (!live_) return;
    const auto now = std::chrono::steady_clock::now();
    // Limits the drawing to once in 200 ms: a call 50 ms after the last drawing returns here and
    // leaves the counts for a later one.
    if (now - lastDrawn_ < std::chrono::milliseconds(200)) return;
    lastDrawn_ = now;
    // Sends out buffered records before the line is drawn, so that they don't land in the middle
    // of it.
    out_.flush();
    // The line only grows, so that nothing of a longer one stays behind.
    err_ << '\r' << entries_ << " Einträge, " << files_ << " Dateien kopiert, " << bytes_
         << " Bytes";
    if (verifying_) {
        err_ << ", überprüfe " << verifying_->first << " von " << verifying_->second
             << (verifying_->second == 1 ? " Kopie" : " Kopien");
    }
    err_ << std::flush;
    liveLineShown_ = true;
}

void TerminalReport::clearLiveLine() {
    if (!liveLineShown_) return;
    // Goes back to the first column and erases to the end of the line. The flag keeps these bytes
    // out of err_ when no line was drawn, as when live_ is false.
    err_ << "\r\033[K" << std::flush;
    liveLineShown_ = false;
}

void TerminalReport::finish(PassKind kind, const PassSummary& summary) {
    counts_.failures = summary.failures.size();
    counts_.bytesCopied = summary.bytesCopied;
    clearLiveLine();
    out_.flush();
    err_ << (kind == PassKind::Backup ? "sichern" : "prüfen")
         << (summary.stopped ? " abgebrochen: " : " fertig: ") << summary.entriesWalked
         << " Einträge, " << summary.filesCopied << " Dateien kopiert (" << summary.bytesCopied
         << " Bytes), " << summary.foldersCreated << " Ordner angelegt, ";
    if (verifying_) {
        err_ << verifying_->first << (verifying_->first == 1 ? " Kopie" : " Kopien")
             << " überprüft, ";
    }
    err_ << summary.failures.size() << " Fehler";
    const VersionCounts& versions = summary.versions;
    if (versions.kept > 0 || versions.removed > 0) err_ << "; " << versionsText(versions);
    err_ << '\n';
    // Paths are escaped here even when the results are NUL-ended, so a TAB or line feed in a name
    // can't split a failure's line.
    for (const auto& failure : summary.failures)
        err_ << escapeField(failure.path) << '\t' << failureReason(failure) << '\n';
}

}  // namespace morvex::cli
