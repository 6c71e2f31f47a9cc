#pragma once
// The passes on the main window: runs "sichern" and "prüfen" on the workspace, shows their
// status, progress and results while they run, copies the result files out ("kopieren")
// and shows in one error box what a pass or a copy could not do.

#include <QObject>
#include <string>
#include <vector>

#include "engine/pass/PassListener.h"
#include "engine/pass/PassSummary.h"
#include "engine/pass/PassRequest.h"
#include "engine/pass/Results.h"
#include "settings/JobStore.h"
#include "ui/MainWindowLayout.h"

class Dialogs;
class FolderChooser;
class ResultPathsModel;
class ResultsGridModel;

namespace morvex {
class Workspace;
}

class PassRunner : public QObject, private morvex::PassListener {
    Q_OBJECT
public:
    // `window` parents the error box and is closed after a pass when a close came meanwhile.
    PassRunner(const PassControls& controls, morvex::Workspace& workspace, Dialogs& dialogs,
               FolderChooser& chooser, QWidget& window);

    // The results of the last pass.
    const morvex::Results& results() const { return results_; }
    bool running() const { return running_; }
    // A close of the window asked for during a pass: it comes once the pass has ended, as a
    // waiting click would.
    void closeWindowAfterPass() { closeAfterPass_ = true; }

    void runBackup();
    void runCheck();
    void copyResults();
    // Shows the result path list instead of the grid, or the grid again.
    void toggleResultsView();

    void showGridHeader();
    morvex::settings::ColumnWidths columnWidths() const;
    // The kind column is made at least as wide as its widest text.
    void setColumnWidths(const morvex::settings::ColumnWidths& widths);
    // Shows the progress and every result now.
    void showProgressAndResults();

signals:
    // The pass has ended and the listings show what it left: the whole window is to be
    // shown as it stands now.
    void windowStale();

private:
    // What the kind column needs to show every kind whole.
    int kindColumnWidth() const;
    void run(morvex::PassKind kind);
    void finish();
    // The result files "kopieren" copies: every row while the grid is shown, else the
    // selected lines of the path list.
    std::vector<std::string> resultFilesToCopy() const;
    // One error box listing what a pass or "kopieren" could not do; nothing when all went.
    void showFailures(const morvex::FailureList& failures);
    void statusChanged(morvex::PassStatus status) override;
    void progressChanged(int position) override;
    void resultsCleared() override;
    void resultAdded(const morvex::ResultRow& row) override;
    void refresh() override;

    PassControls controls_;
    Dialogs& dialogs_;
    FolderChooser& chooser_;
    QWidget& window_;
    morvex::Workspace& workspace_;
    morvex::Results results_;
    ResultsGridModel* gridRows_;
    ResultPathsModel* resultPaths_;
    // A pass lets the window paint; a close asked for meanwhile waits for its end, as
    // clicks do.
    bool running_ = false;
    int progress_ = 0;
    bool closeAfterPass_ = false;
};
