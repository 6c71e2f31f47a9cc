#pragma once
// The passes on the main window: runs "sichern" and "prüfen" beside the window on the
// folders and masks the workspace shows as they start, takes their status, progress, results
// and counts at the window's own pace, stops them on request, copies the result files out
// ("kopieren") and shows in one error box what a pass or a copy could not do.

#include <QObject>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/pass/BackgroundPass.h"
#include "engine/pass/PassCounts.h"
#include "engine/pass/PassRequest.h"
#include "engine/pass/PassSummary.h"
#include "engine/pass/Results.h"
#include "settings/JobDrive.h"
#include "settings/JobStore.h"
#include "ui/MainWindowLayout.h"

class Dialogs;
class FolderChooser;
class ResultPathsModel;
class ResultsGridModel;

namespace morvex {
class Workspace;
}

class PassRunner : public QObject {
    Q_OBJECT
public:
    // `window` parents the error box and is closed after a pass when a close came meanwhile.
    PassRunner(const PassControls& controls, morvex::Workspace& workspace, Dialogs& dialogs,
               FolderChooser& chooser, QWidget& window);
    // Stops a pass still running and waits for its end.
    ~PassRunner() override;

    // The results of the last pass, as far as the window took them.
    const morvex::Results& results() const { return results_; }
    bool running() const { return pass_ != nullptr; }
    // A close of the window asked for during a pass: the pass stops, and the window closes
    // once it has ended.
    void closeWindowAfterPass();

    // Starts a pass and returns at once; the pass runs beside the window. A pass of a stored
    // job carries the job's drive: a backup records its end there.
    void run(const morvex::PassOptions& options, std::optional<morvex::settings::JobDrive> drive);
    // The running pass drops the copy in hand, flushes what it wrote and ends "abgebrochen".
    void stop();
    void copyResults();
    // Shows the result path list instead of the grid, or the grid again.
    void toggleResultsView();

    void showGridHeader();
    morvex::settings::ColumnWidths columnWidths() const;
    // The kind column is made at least as wide as its widest text.
    void setColumnWidths(const morvex::settings::ColumnWidths& widths);
    // Shows the progress and every result taken so far.
    void showProgressAndResults();

signals:
    // A pass of this kind has started: the commands that would change what it works on are
    // to be disabled until passEnded.
    void passStarted(morvex::PassKind kind);
    void passEnded();
    // The pass has ended and the listings show what it left: the whole window is to be
    // shown as it stands now.
    void windowStale();

private:
    // What the kind column needs to show every kind whole.
    int kindColumnWidth() const;
    // Shows what the pass told since the last look.
    void takeNews();
    void takeResults(morvex::BackgroundPass::News& news);
    void showVerifying(const morvex::BackgroundPass::Verifying& verifying);
    void finish(const std::exception_ptr& error);
    void recordBackup();
    // The result files "kopieren" copies: every row while the grid is shown, else the
    // selected lines of the path list.
    std::vector<std::string> resultFilesToCopy() const;
    // One error box listing what a pass or "kopieren" could not do; nothing when all went.
    void showFailures(const morvex::FailureList& failures);
    void clearResults();

    PassControls controls_;
    Dialogs& dialogs_;
    FolderChooser& chooser_;
    QWidget& window_;
    morvex::Workspace& workspace_;
    morvex::Results results_;
    ResultsGridModel* gridRows_;
    ResultPathsModel* resultPaths_;
    int progress_ = 0;
    // The running pass, and what the window took of it so far.
    std::unique_ptr<morvex::BackgroundPass> pass_;
    morvex::PassKind kind_ = morvex::PassKind::Check;
    std::chrono::steady_clock::time_point started_;
    morvex::PassCounts counts_;
    morvex::VersionCounts versions_;  // what the backup kept and removed, once it ended
    morvex::FailureList failures_;
    bool stopped_ = false;
    // A verified backup, once it reads its copies back.
    std::optional<morvex::BackgroundPass::Verifying> verifying_;
    std::optional<morvex::settings::JobDrive> drive_;
    bool closeAfterPass_ = false;
};
