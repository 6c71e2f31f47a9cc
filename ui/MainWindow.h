#pragma once
// The main window. It holds the engine's workspace and composes the parts that show and
// drive it: the job panel, the pass runner and the folder views and listings on screen. Its
// handlers run through one error boundary; it loads and saves the window's settings.

#include <QWidget>
#include <functional>
#include <memory>

#include "engine/Workspace.h"
#include "engine/pass/PassRequest.h"
#include "engine/pass/Results.h"
#include "ui/FileVersion.h"
#include "ui/MainWindowLayout.h"

class Dialogs;
class ExceptionsWindow;
class FolderChooser;
class HelpWindow;
class JobPanel;
class PassRunner;
class QShortcut;
class VerifyCopiesBox;
class WorkspaceDisplay;

namespace morvex::settings {
class JobDrive;
class JobStore;
}  // namespace morvex::settings

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the controls and loads the settings; an error there is shown and ends the
    // loading.
    explicit MainWindow(Dialogs& dialogs);
    ~MainWindow() override;

    // The help and exceptions windows, created after this one.
    void setWindows(HelpWindow& help, ExceptionsWindow& exceptions);

    morvex::Workspace& workspace() { return workspace_; }
    const morvex::Results& results() const;
    JobPanel& jobs() { return *jobs_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectHandlers();
    void connectJobHandlers();
    void connectPassHandlers();
    // Connects `signal` of `sender` to `handler` through the error boundary.
    template <class Sender, class Signal>
    void on(Sender* sender, Signal signal, std::function<void()> handler);
    void runHandler(const std::function<void()>& handler);

    void loadSettings();
    void saveSettings();
    void applyBounds(const morvex::settings::JobStore& store);
    void showVersionInCaption();
    void rebuildFilteredListing();
    void setExceptionsExcluded();
    void showHelp();
    void editExceptions();
    void openWebPage();
    void runPass(morvex::PassKind kind);
    // The button of a running pass stops it; otherwise it starts its pass.
    void startOrStopPass(morvex::PassKind kind);
    bool takesTargetDrive(morvex::settings::JobDrive& drive);
    // What the state file keeps of the selected job: its last backup under the results,
    // its own setting in "Kopien überprüfen".
    void showJobRecord();
    void warnOfBackups();
    void showPassStarted(morvex::PassKind kind);
    void showPassEnded();
    void enableCommands(bool enabled);
    void showEverything();

    Dialogs& dialogs_;
    morvex::Workspace workspace_;
    MainWindowControls controls_;
    FolderChooser* chooser_;
    std::unique_ptr<WorkspaceDisplay> display_;
    std::unique_ptr<JobPanel> jobs_;
    std::unique_ptr<PassRunner> passes_;
    std::unique_ptr<VerifyCopiesBox> verifyCopies_;
    FileVersion fileVersion_;
    // Escape stops a running pass.
    QShortcut* stopKey_;
    HelpWindow* helpWindow_ = nullptr;
    ExceptionsWindow* exceptionsWindow_ = nullptr;
    bool shownBefore_ = false;
};
