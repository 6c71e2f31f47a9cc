#include "ui/JobPanel.h"

#include <QCollator>
#include <QComboBox>
#include <QLocale>
#include <QSignalBlocker>

#include "engine/MorvexError.h"
#include "engine/Workspace.h"
#include "engine/platform/Paths.h"
#include "settings/JobStore.h"
#include "ui/Dialogs.h"
#include "ui/FolderChooser.h"
#include "ui/PathField.h"

using morvex::settings::JobStore;

namespace {

// Every job takes one of the slots 1 to 9.
constexpr int kMostJobs = 9;

std::string notOnItsField(const char* side, const std::string& folder, bool cut) {
    if (cut) return std::string("Das ") + side + " des Jobs wurde beim Lesen gekürzt";
    if (folder.empty()) return std::string("Kein ") + side + " angegeben";
    return std::string("Das ") + side + " " + folder + " kann nicht geöffnet werden";
}

}  // namespace

JobPanel::JobPanel(const JobControls& controls, morvex::Workspace& workspace, Dialogs& dialogs,
                   FolderChooser& chooser)
    : controls_(controls), workspace_(workspace), dialogs_(dialogs), chooser_(chooser) {}

void JobPanel::loadJobs(const JobStore& store) {
    for (const auto& name : store.jobNames()) addJobName(name);
    setJobListText(store.readCurrentJobName());
    selectJob();
}

// Two names that are not valid UTF-8 can show alike: the entry the list stands on counts
// first, as long as its text is the one shown.
std::string JobPanel::jobListText() const {
    const QComboBox& list = *controls_.jobList;
    int listed = list.currentIndex();
    if (listed < 0 || list.itemText(listed) != list.currentText())
        listed = list.findText(list.currentText());
    if (listed >= 0) return list.itemData(listed).toByteArray().toStdString();
    return list.currentText().toUtf8().toStdString();
}

void JobPanel::setJobListText(const std::string& name) {
    QComboBox& list = *controls_.jobList;
    list.setCurrentIndex(list.findData(QByteArray::fromStdString(name)));
    list.setEditText(QString::fromUtf8(name));
    jobTextSeen_ = list.currentText();
}

// Sorted as a German reader looks names up: Ärger beside Anton, not after Zeitung.
void JobPanel::addJobName(const std::string& name) {
    QComboBox& list = *controls_.jobList;
    const QString shown = QString::fromUtf8(name);
    const QCollator german(QLocale(QLocale::German, QLocale::Germany));
    int at = 0;
    while (at < list.count() && german.compare(list.itemText(at), shown) <= 0) ++at;
    const QString text = list.currentText();
    list.insertItem(at, shown, QByteArray::fromStdString(name));
    list.setEditText(text);
}

bool JobPanel::jobTextChanged() const {
    return controls_.jobList->currentText() != jobTextSeen_;
}

void JobPanel::selectJob() {
    jobTextSeen_ = controls_.jobList->currentText();
    const JobStore store = morvex::settings::settingsJobStore();
    // A text that names no stored job (a name half typed, say) leaves the fields and the
    // views where they are.
    const auto slot = currentJobSlot(store);
    if (!slot) return;
    const auto folders = store.readJobFolders(*slot);
    selectionUnfinished_ = true;
    showJobFolder(Side::Source, folders.source, folders.sourceCut);
    showJobFolder(Side::Target, folders.target, folders.targetCut);
    selectionUnfinished_ = false;
}

void JobPanel::showJobFolder(Side side, const std::string& folder, bool cut) {
    {
        const QSignalBlocker quiet(field(side));
        field(side).setPath(folder);
    }
    // A folder text cut on reading names another folder, maybe the target's parent: its
    // view stays, and no pass starts until the field or the view is set anew.
    if (cut) {
        follow(side) = {.cut = true};
    } else {
        followField(side);
    }
}

void JobPanel::followSourceField() {
    followField(Side::Source);
}

void JobPanel::followTargetField() {
    followField(Side::Target);
}

void JobPanel::followField(Side side) {
    morvex::FolderView& folders = view(side);
    ViewFollow& state = follow(side);
    const std::string text = field(side).path();
    state = {};
    const std::string before = folders.directory();
    try {
        state.onField = folders.setDirectory(text);
    } catch (...) {
        // The view may have moved before the listing's rebuild failed; what counts is the
        // folder it shows.
        state.onField =
            !text.empty() && folders.directory() == morvex::platform::normaliseFolder(text, before);
        throw;
    }
}

void JobPanel::moveViewByHand(Side side, const std::string& folder) {
    morvex::FolderView& folders = view(side);
    // The folder the user picked counts as the view's own from now on, also when the
    // listing's rebuild failed after the view had moved.
    try {
        folders.setDirectory(folder);
    } catch (...) {
        if (folders.directory() == folder) follow(side).byHand = true;
        throw;
    }
    if (folders.directory() == folder) follow(side).byHand = true;
}

// Every command that needs the current job's slot finds it by the job list's exact text; a
// text that no slot holds (typed, completed in another letter case, a name stored as it
// does not read back, a remembered job since deleted) leaves that command with nothing to
// do, so it can never read or overwrite another job.
std::optional<int> JobPanel::currentJobSlot(const JobStore& store) const {
    return store.findJobSlot(jobListText());
}

void JobPanel::chooseSourceFolder() {
    chooseFolderFor(Side::Source, "Quelle");
}

void JobPanel::chooseTargetFolder() {
    chooseFolderFor(Side::Target, "Ziel");
}

void JobPanel::chooseFolderFor(Side side, const char* title) {
    chooser_.setTitle(title);
    chooser_.setFolder(field(side).path());
    if (chooser_.choose()) takeChosenFolder(side, chooser_.folder());
}

void JobPanel::takeChosenFolder(Side side, const std::string& folder) {
    field(side).setPath(folder);
    follow(side).byHand = follow(side).onField;
}

void JobPanel::newJob() {
    if (controls_.jobList->count() >= kMostJobs) return;
    if (chooseNewJob()) return;
    // Given up on: the fields no longer name a job. The views stay, since they ignore an
    // empty text.
    controls_.sourceField->setPath("");
    controls_.targetField->setPath("");
}

// Asks for the source, the target and the name, and stores the job; false as soon as the
// user gives one of them up.
bool JobPanel::chooseNewJob() {
    chooser_.setTitle("Quelle");
    if (!chooser_.choose()) return false;
    takeChosenFolder(Side::Source, chooser_.folder());
    chooser_.setTitle("Ziel");
    if (!chooser_.choose()) return false;
    takeChosenFolder(Side::Target, chooser_.folder());
    const std::string& source = controls_.sourceField->path();
    const std::string& target = controls_.targetField->path();
    // Refused before the name joins the list, so that no job is listed that was not stored.
    morvex::settings::requireStorableFolder(source);
    morvex::settings::requireStorableFolder(target);
    const std::string name = dialogs_.prompt("Eingabe", "Name", "");
    if (name.empty()) return false;
    JobStore store = morvex::settings::settingsJobStore();
    const int slot = freeJobSlot(store);
    addJobName(name);
    setJobListText(name);
    store.writeJob(slot, name, source, target);
    return true;
}

// The slot after the listed jobs, unless a hand edit or another running copy has filled it
// meanwhile: a new job never goes over a stored one.
int JobPanel::freeJobSlot(const JobStore& store) const {
    const auto slot = store.findFreeJobSlot(controls_.jobList->count() + 1);
    if (!slot) throw morvex::MorvexError("Alle Plätze für Aufträge sind belegt");
    return *slot;
}

void JobPanel::changeJob() {
    if (jobListText().empty()) return;
    JobStore store = morvex::settings::settingsJobStore();
    const auto slot = currentJobSlot(store);
    if (!slot) return;
    requireFolderToStore(Side::Source);
    requireFolderToStore(Side::Target);
    store.writeJobFolders(*slot, controls_.sourceField->path(), controls_.targetField->path());
}

// Stored back, a cut text would read whole and the job would then name its cut folder. An
// empty field (after "neu" was given up, say) would leave the job naming no folder, and every
// later pass of it, scheduled ones too, would fail.
void JobPanel::requireFolderToStore(Side side) {
    const char* name = side == Side::Source ? "Quellverzeichnis" : "Zielverzeichnis";
    if (follow(side).cut) {
        throw morvex::MorvexError(std::string("Das ") + name +
                                  " des Jobs wurde beim Lesen gekürzt");
    }
    if (field(side).path().empty()) {
        throw morvex::MorvexError(std::string("Kein ") + name +
                                  " angegeben, der Job bleibt unverändert");
    }
}

void JobPanel::deleteJob() {
    const std::string name = jobListText();
    if (name.empty()) return;
    JobStore store = morvex::settings::settingsJobStore();
    const auto slot = currentJobSlot(store);
    if (!slot) return;
    store.deleteJob(*slot);
    controls_.jobList->removeItem(controls_.jobList->findData(QByteArray::fromStdString(name)));
    setJobListText("");
}

// A view that did not follow its field (the job's folder is missing or can't be entered)
// still shows another folder, maybe another job's: a backup from there would copy into the
// wrong target. A view moved by hand counts as following. Each view on its own field is not
// enough after a job selection that an error ended halfway: the source may then be the new
// job's and the target the old one's.
void JobPanel::requireOneJobOnTheViews() const {
    if (!source_.onField && !source_.byHand) {
        throw morvex::MorvexError(
            notOnItsField("Quellverzeichnis", controls_.sourceField->path(), source_.cut));
    }
    if (!target_.onField && !target_.byHand) {
        throw morvex::MorvexError(
            notOnItsField("Zielverzeichnis", controls_.targetField->path(), target_.cut));
    }
    if (selectionUnfinished_ && !(source_.byHand && target_.byHand)) {
        throw morvex::MorvexError(
            "Die Auswahl des Auftrags wurde nicht beendet, Quelle und Ziel gehören vielleicht "
            "zu verschiedenen Aufträgen. Bitte den Auftrag noch einmal auswählen");
    }
}

std::optional<std::string> JobPanel::jobOfThePass() const {
    if (!target_.onField || target_.byHand) return std::nullopt;
    const JobStore store = morvex::settings::settingsJobStore();
    const auto slot = currentJobSlot(store);
    if (!slot || store.readJobFolders(*slot).target != controls_.targetField->path())
        return std::nullopt;
    return jobListText();
}

morvex::FolderView& JobPanel::view(Side side) const {
    return side == Side::Source ? workspace_.sourceView() : workspace_.targetView();
}

JobPanel::ViewFollow& JobPanel::follow(Side side) {
    return side == Side::Source ? source_ : target_;
}

PathField& JobPanel::field(Side side) const {
    return side == Side::Source ? *controls_.sourceField : *controls_.targetField;
}
