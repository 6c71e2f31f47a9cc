#include "ui/MainWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QUrl>
#include <algorithm>

#include "engine/MorvexError.h"
#include "engine/platform/FileSystem.h"
#include "settings/JobDrive.h"
#include "settings/JobStore.h"
#include "ui/BackupWarnings.h"
#include "ui/Dialogs.h"
#include "ui/ExceptionsWindow.h"
#include "ui/FolderChooser.h"
#include "ui/FolderViewBox.h"
#include "ui/HelpWindow.h"
#include "ui/JobPanel.h"
#include "ui/LinkLabel.h"
#include "ui/PassRunner.h"
#include "ui/PathField.h"
#include "ui/VerifyCopiesBox.h"
#include "ui/WorkspaceDisplay.h"
#include "words/JobWords.h"

using morvex::settings::JobStore;

namespace {

// The file whose version the caption shows: the program file under its own name.
#ifdef _WIN32
constexpr char kVersionFileName[] = "morvex.exe";
#else
constexpr char kVersionFileName[] = "morvex";
#endif

// A stored size beyond the screen's would have the window ask for gigabytes of memory to
// paint itself, and a place far off it would hide the window: both are limited to the
// screen, and a window may still stand partly beyond its edges.
QRect withinScreen(const morvex::settings::WindowBounds& bounds, const QRect& screen) {
    const int width = std::clamp(bounds.width, 0, screen.width());
    const int height = std::clamp(bounds.height, 0, screen.height());
    const int left = std::clamp(bounds.left, screen.left() - screen.width(), screen.right());
    const int top = std::clamp(bounds.top, screen.top() - screen.height(), screen.bottom());
    return {left, top, width, height};
}

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs)
    : dialogs_(dialogs), workspace_(morvex::platform::currentFolder()) {
    setObjectName("mainWindow");
    setWindowTitle("morvex");
    controls_ = layOutMainWindow(*this);
    chooser_ = new FolderChooser(this, dialogs_);
    chooser_->setObjectName("folderChooser");
    display_ = std::make_unique<WorkspaceDisplay>(controls_.folders, workspace_);
    jobs_ = std::make_unique<JobPanel>(controls_.jobs, workspace_, dialogs_, *chooser_);
    passes_ =
        std::make_unique<PassRunner>(controls_.passes, workspace_, dialogs_, *chooser_, *this);
    verifyCopies_ = std::make_unique<VerifyCopiesBox>(*controls_.verifyCopiesBox);
    stopKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stopKey_->setEnabled(false);
    connectHandlers();
    dialogs_.guard(this, [this] { loadSettings(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::setWindows(HelpWindow& help, ExceptionsWindow& exceptions) {
    helpWindow_ = &help;
    exceptionsWindow_ = &exceptions;
}

const morvex::Results& MainWindow::results() const {
    return passes_->results();
}

template <class Sender, class Signal>
void MainWindow::on(Sender* sender, Signal signal, std::function<void()> handler) {
    connect(sender, signal, this, [this, handler = std::move(handler)] { runHandler(handler); });
}

void MainWindow::runHandler(const std::function<void()>& handler) {
    if (dialogs_.guard(this, handler)) return;
    // An error can end a refill before the listing told the screen: show where the views
    // and listings really stand, so that the user sees what a pass would work on.
    showEverything();
}

void MainWindow::connectHandlers() {
    connectJobHandlers();
    connectPassHandlers();
    // Every change of the state counts, by the mouse, the keyboard or assistive technology.
    on(controls_.excludeExceptionsBox, &QCheckBox::toggled, [this] { setExceptionsExcluded(); });
    on(controls_.verifyCopiesBox, &QCheckBox::toggled, [this] { verifyCopies_->save(); });
    on(controls_.helpButton, &QPushButton::clicked, [this] { showHelp(); });
    on(controls_.exceptionsButton, &QPushButton::clicked, [this] { editExceptions(); });
    on(controls_.quitButton, &QPushButton::clicked, [this] { close(); });
    on(controls_.webLink, &LinkLabel::clicked, [this] { openWebPage(); });
    connect(passes_.get(), &PassRunner::windowStale, this, &MainWindow::showEverything);
}

void MainWindow::connectJobHandlers() {
    JobPanel& jobs = *jobs_;
    on(controls_.jobs.jobList, &QComboBox::activated, [this, &jobs] {
        jobs.selectJob();
        showJobRecord();
    });
    // Typing runs the selection once the job list has completed the text, and only when
    // that moved it to another text.
    connect(controls_.jobs.jobList->lineEdit(), &QLineEdit::textEdited, this, [this, &jobs] {
        QMetaObject::invokeMethod(
            this,
            [this, &jobs] {
                if (!jobs.jobTextChanged()) return;
                runHandler([this, &jobs] {
                    jobs.selectJob();
                    showJobRecord();
                });
            },
            Qt::QueuedConnection);
    });
    on(controls_.jobs.sourceField, &PathField::pathChanged, [&jobs] { jobs.followSourceField(); });
    on(controls_.jobs.targetField, &PathField::pathChanged, [&jobs] { jobs.followTargetField(); });
    on(controls_.jobs.sourceField, &PathField::doubleClicked,
       [&jobs] { jobs.chooseSourceFolder(); });
    on(controls_.jobs.targetField, &PathField::doubleClicked,
       [&jobs] { jobs.chooseTargetFolder(); });
    on(controls_.newJobButton, &QPushButton::clicked, [this, &jobs] {
        jobs.newJob();
        showJobRecord();
    });
    on(controls_.changeJobButton, &QPushButton::clicked, [&jobs] { jobs.changeJob(); });
    on(controls_.deleteJobButton, &QPushButton::clicked, [this, &jobs] {
        jobs.deleteJob();
        showJobRecord();
    });
    connect(display_.get(), &WorkspaceDisplay::sourceFolderChosen, this,
            [this, &jobs](const std::string& folder) {
                runHandler([&] { jobs.moveViewByHand(JobPanel::Side::Source, folder); });
            });
    connect(display_.get(), &WorkspaceDisplay::targetFolderChosen, this,
            [this, &jobs](const std::string& folder) {
                runHandler([&] { jobs.moveViewByHand(JobPanel::Side::Target, folder); });
            });
}

void MainWindow::connectPassHandlers() {
    PassRunner& passes = *passes_;
    on(controls_.backupButton, &QPushButton::clicked,
       [this] { startOrStopPass(morvex::PassKind::Backup); });
    on(controls_.checkButton, &QPushButton::clicked,
       [this] { startOrStopPass(morvex::PassKind::Check); });
    connect(stopKey_, &QShortcut::activated, &passes, &PassRunner::stop);
    connect(&passes, &PassRunner::passStarted, this, &MainWindow::showPassStarted);
    connect(&passes, &PassRunner::passEnded, this, &MainWindow::showPassEnded);
    on(controls_.copyButton, &QPushButton::clicked, [&passes] { passes.copyResults(); });
    on(controls_.passes.resultsViewButton, &QPushButton::clicked,
       [&passes] { passes.toggleResultsView(); });
}

void MainWindow::loadSettings() {
    {
        const JobStore store = morvex::settings::settingsJobStore();
        // A refused file would read as one without jobs; the window says so instead, and
        // every later write refuses to go over the file.
        store.requireReadable();
        applyBounds(store);
        jobs_->loadJobs(store);
        passes_->setColumnWidths(store.readColumnWidths());
    }
    showJobRecord();
    chooser_->setRoot(ChooserRoot::desktop);
    passes_->showGridHeader();
    showVersionInCaption();
}

void MainWindow::showVersionInCaption() {
    readFileVersion(kVersionFileName, fileVersion_);
    setWindowTitle(QString::fromStdString("morvex " + versionText(fileVersion_)));
}

void MainWindow::applyBounds(const JobStore& store) {
    const auto bounds = store.readWindowBounds();
    if (bounds.top == 0 && bounds.left == 0 && bounds.height == 0 && bounds.width == 0) {
        // Nothing stored yet: the designed size, in the middle of the screen.
        resize(kMainWindowWidth, kMainWindowHeight);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->availableGeometry().center() - rect().center());
        }
        return;
    }
    QRect place(bounds.left, bounds.top, 0, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        place = withinScreen(bounds, screen->availableVirtualGeometry());
    }
    move(place.topLeft());
    resize(place.size());
}

void MainWindow::saveSettings() {
    JobStore store = morvex::settings::settingsJobStore();
    store.writeWindowBounds({y(), x(), height(), width()});
    store.writeCurrentJobName(jobs_->jobListText());
    store.writeColumnWidths(passes_->columnWidths());
}

void MainWindow::rebuildFilteredListing() {
    workspace_.filtered().rebuild();
}

void MainWindow::setExceptionsExcluded() {
    workspace_.filtered().setFilterOn(controls_.excludeExceptionsBox->isChecked());
    rebuildFilteredListing();
}

void MainWindow::showHelp() {
    dialogs_.runModal(*helpWindow_);
}

void MainWindow::editExceptions() {
    dialogs_.runModal(*exceptionsWindow_);
    rebuildFilteredListing();
}

void MainWindow::openWebPage() {
    QDesktopServices::openUrl(QUrl::fromUserInput(controls_.webLink->text()));
}

// No pass starts unless both views stand on the folders of one job, nor a stored job's pass
// onto another drive than its last backup's unless the person takes the new drive.
void MainWindow::runPass(morvex::PassKind kind) {
    jobs_->requireOneJobOnTheViews();
    std::optional<morvex::settings::JobDrive> drive;
    if (const auto job = jobs_->jobOfThePass()) {
        drive.emplace(*job, workspace_.targetView().directory());
        if (!takesTargetDrive(*drive)) {
            // The target listing still shows what the drive held when it was read.
            workspace_.reread();
            showEverything();
            return;
        }
    }
    morvex::PassOptions options;
    options.kind = kind;
    options.verify = kind == morvex::PassKind::Backup && controls_.verifyCopiesBox->isChecked();
    options.contents = kind == morvex::PassKind::Check && controls_.compareContentsBox->isChecked();
    if (drive) {
        options.keepVersionsDays =
            drive->options().keepVersionsDays.value_or(morvex::kDefaultKeepVersionsDays);
    }
    passes_->run(options, std::move(drive));
}

// Most often the drive is not plugged in, and its mount point is an empty folder on the
// system disk: "Nein", the default, starts nothing.
bool MainWindow::takesTargetDrive(morvex::settings::JobDrive& drive) {
    if (drive.problem()) dialogs_.showError(this, QString::fromStdString(*drive.problem()));
    const auto movedFrom = drive.movedFrom();
    if (!movedFrom) return true;
    const bool taken = dialogs_.askYesNo(
        this, QString::fromStdString(
                  morvex::targetDriveChangedText(drive.job(), *movedFrom, drive.nowShown()) +
                  "\n\nDas neue Laufwerk von jetzt an für diesen Job nehmen?"));
    if (!taken) return false;
    if (const auto failed = drive.takeNewDrive())
        dialogs_.showError(this, QString::fromStdString(*failed));
    return true;
}

void MainWindow::startOrStopPass(morvex::PassKind kind) {
    if (passes_->running()) return passes_->stop();
    runPass(kind);
}

void MainWindow::showPassStarted(morvex::PassKind kind) {
    enableCommands(false);
    QPushButton* button =
        kind == morvex::PassKind::Backup ? controls_.backupButton : controls_.checkButton;
    button->setText("abbrechen");
    button->setEnabled(true);
    stopKey_->setEnabled(true);
}

void MainWindow::showPassEnded() {
    stopKey_->setEnabled(false);
    controls_.backupButton->setText("sichern");
    controls_.checkButton->setText("prüfen");
    enableCommands(true);
}

// While a pass runs nothing may change a job, a folder or the masks, nor start another pass
// or copy results still coming in: a click meant for the window as it stood would act on
// the state the pass leaves.
void MainWindow::enableCommands(bool enabled) {
    QWidget* const commands[] = {controls_.jobs.jobList,
                                 controls_.jobs.sourceField,
                                 controls_.jobs.targetField,
                                 controls_.folders.sourceFolders,
                                 controls_.folders.targetFolders,
                                 controls_.newJobButton,
                                 controls_.changeJobButton,
                                 controls_.deleteJobButton,
                                 controls_.backupButton,
                                 controls_.checkButton,
                                 controls_.copyButton,
                                 controls_.excludeExceptionsBox,
                                 controls_.compareContentsBox,
                                 controls_.exceptionsButton};
    for (QWidget* command : commands) command->setEnabled(enabled);
    verifyCopies_->setEnabled(enabled);
}

// Until a pass tells its own summary, the line under the results says when the selected
// job was last backed up, and how that ended. A name that is no stored job's has neither a
// record nor a setting of its own.
void MainWindow::showJobRecord() {
    const std::string job = jobs_->jobListText();
    if (!morvex::settings::settingsJobStore().findJobSlot(job)) {
        controls_.passes.summaryLine->clear();
        verifyCopies_->showJob(std::nullopt, false);
        return;
    }
    const auto states = morvex::settings::readJobStates();
    const morvex::settings::LastBackup* last = states.states.find(job);
    controls_.passes.summaryLine->setText(
        QString::fromStdString(morvex::lastBackupText(last, BackupWarnings::overdue(job, last))));
    verifyCopies_->showJob(job, states.states.options(job).verify);
}

void MainWindow::showEverything() {
    passes_->showProgressAndResults();
    display_->refresh();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownBefore_) return;
    shownBefore_ = true;
    // The listings read their folders only now, when the exception list is loaded.
    if (!dialogs_.guard(this, [this] { workspace_.show(); })) showEverything();
    // Once the window stands, so that the box has it behind.
    QMetaObject::invokeMethod(
        this, [this] { warnOfBackups(); }, Qt::QueuedConnection);
}

// A scheduled backup that went wrong is told once; an overdue job at every start, until it
// is backed up again.
void MainWindow::warnOfBackups() {
    dialogs_.guard(this, [this] {
        const BackupWarnings warnings =
            BackupWarnings::read(morvex::settings::settingsJobStore().jobNames());
        if (warnings.empty()) return;
        dialogs_.showError(this, QString::fromStdString(warnings.text()));
        if (const auto unwritten = warnings.forgetTold()) throw morvex::MorvexError(*unwritten);
    });
}

// A close during a pass stops it; the window closes as usual once the pass has ended.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (passes_->running()) {
        passes_->closeWindowAfterPass();
        event->ignore();
        return;
    }
    if (dialogs_.guard(this, [this] { saveSettings(); }) ||
        dialogs_.askYesNo(this, "Die Einstellungen wurden nicht gespeichert. Trotzdem beenden?")) {
        event->accept();
    } else {
        event->ignore();
    }
}
