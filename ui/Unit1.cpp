#include "ui/Unit1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QUrl>
#include <algorithm>

#include "engine/platform/FileSystem.h"
#include "settings/JobStore.h"
#include "settings/ProfileFile.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/FolderViewBox.h"
#include "ui/ListingModel.h"
#include "ui/PathDialog.h"
#include "ui/ResultModels.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

using morvex::settings::JobStore;

namespace {

// The file whose version the caption shows: the program file under its own name.
#ifdef _WIN32
constexpr char kVersionFileName[] = "morvex.exe";
#else
constexpr char kVersionFileName[] = "morvex";
#endif

}  // namespace

JobStore TForm1::openJobStore() {
    return JobStore(morvex::settings::ProfileFile(morvex::settings::SettingsFileName()));
}

TForm1::TForm1(Dialogs& dialogs)
    : dialogs_(dialogs),
      workspace_(morvex::platform::currentFolder()),
      passes_(workspace_, passState_, *this) {
    setObjectName("Form1");
    setWindowTitle("morvex");
    createControls();
    PathDialog1 = new TPathDialog(this, dialogs_);
    PathDialog1->setObjectName("PathDialog1");
    createModels();
    connectHandlers();
    dialogs_.guard(this, [this] { FormCreate(); });
}

void TForm1::createModels() {
    sourceLines_ = new FolderViewModel(workspace_.sourceView(), this);
    targetLines_ = new FolderViewModel(workspace_.targetView(), this);
    DirectoryListBox1->setFolderModel(sourceLines_);
    DirectoryListBox2->setFolderModel(targetLines_);
    filteredEntries_ = new ListingModel(workspace_.filtered().entries(), this);
    workspace_.filtered().subscribe(filteredEntries_->refillNotice());
    targetEntries_ = new ListingModel(workspace_.targetListing().entries(), this);
    workspace_.targetListing().subscribe(targetEntries_->refillNotice());
    ListBox2->setModel(filteredEntries_);
    FileListBox2->setModel(targetEntries_);
    gridRows_ = new ResultsGridModel(passState_.results, this);
    resultPaths_ = new ResultPathsModel(passState_.results, this);
    StringGrid1->setModel(gridRows_);
    ListBox1->setModel(resultPaths_);
}

TForm1::~TForm1() = default;

void TForm1::setWindows(TForm2& help, TForm3& exceptions) {
    helpWindow_ = &help;
    exceptionsWindow_ = &exceptions;
}

template <class Sender, class Signal>
void TForm1::on(Sender* sender, Signal signal, void (TForm1::*handler)()) {
    connect(sender, signal, this, [this, handler] { runHandler(handler); });
}

void TForm1::runHandler(void (TForm1::*handler)()) {
    if (dialogs_.guard(this, [this, handler] { (this->*handler)(); })) return;
    // An error can end a refill before the listing told the screen: show where the views
    // and listings really stand, so that the user sees what a pass would work on.
    showEverything();
}

void TForm1::connectHandlers() {
    on(ComboBox1, &QComboBox::activated, &TForm1::ComboBox1Change);
    // Typing runs the selection once the job list has completed the text, and only when
    // that moved it to another text.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (ComboBox1->currentText() == jobTextSeen_) return;
                runHandler(&TForm1::ComboBox1Change);
            },
            Qt::QueuedConnection);
    });
    on(Edit1, &PathField::pathChanged, &TForm1::Edit1Change);
    on(Edit2, &PathField::pathChanged, &TForm1::Edit2Change);
    on(Edit1, &PathField::doubleClicked, &TForm1::Edit1DblClick);
    on(Edit2, &PathField::doubleClicked, &TForm1::Edit2DblClick);
    on(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    on(Button7, &QPushButton::clicked, &TForm1::Button7Click);
    on(Button6, &QPushButton::clicked, &TForm1::Button6Click);
    on(Button4, &QPushButton::clicked, &TForm1::Button4Click);
    // Every change of the state counts, by the mouse, the keyboard or assistive technology.
    on(CheckBox1, &QCheckBox::toggled, &TForm1::CheckBox1Click);
    on(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    on(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    on(Button5, &QPushButton::clicked, &TForm1::Button5Click);
    on(Button8, &QPushButton::clicked, &TForm1::Button8Click);
    on(BitBtn1, &QPushButton::clicked, &TForm1::BitBtn1Click);
    on(Button9, &QPushButton::clicked, &TForm1::Button9Click);
    on(Label7, &LinkLabel::clicked, &TForm1::Label7Click);
    connect(DirectoryListBox1, &FolderViewBox::lineChosen, this,
            [this](int row) { moveByHand(workspace_.sourceView(), *sourceLines_, row, source_); });
    connect(DirectoryListBox2, &FolderViewBox::lineChosen, this,
            [this](int row) { moveByHand(workspace_.targetView(), *targetLines_, row, target_); });
}

void TForm1::moveByHand(morvex::FolderView& view, const FolderViewModel& lines, int row,
                        ViewFollow& follow) {
    const std::string folder = lines.folderAt(row);
    if (!dialogs_.guard(this, [&] { view.setDirectory(folder); })) showEverything();
    // The folder the user picked counts as the view's own from now on, also when the
    // listing's rebuild failed after the view had moved.
    if (view.directory() == folder) follow.byHand = true;
}

void TForm1::FormCreate() {
    {
        const JobStore store = openJobStore();
        applyBounds(store);
        for (const auto& name : store.LoadJobNames()) addJobName(name);
        setJobListText(store.ReadCurrentJobName());
        ComboBox1Change();
        const auto widths = store.ReadColumnWidths();
        StringGrid1->setColumnWidth(0, widths.art);
        StringGrid1->setColumnWidth(1, widths.path);
        StringGrid1->setColumnWidth(2, widths.name);
    }
    PathDialog1->setRootItem(TRootItem::riDesktop);
    gridRows_->setHeader({"Art", "Path", "Name"});
    ReadFileVersion(kVersionFileName, fileVersion_);
    setWindowTitle(QString::fromStdString("morvex " + versionText(fileVersion_)));
}

namespace {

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

void TForm1::applyBounds(const JobStore& store) {
    const auto bounds = store.ReadWindowBounds();
    if (bounds.top == 0 && bounds.left == 0 && bounds.height == 0 && bounds.width == 0) {
        // Nothing stored yet: the designed size, in the middle of the screen.
        resize(kForm1Width, kForm1Height);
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

void TForm1::FormClose() {
    JobStore store = openJobStore();
    store.WriteWindowBounds({y(), x(), height(), width()});
    store.WriteCurrentJobName(jobListText());
    store.WriteColumnWidths(
        {StringGrid1->columnWidth(0), StringGrid1->columnWidth(1), StringGrid1->columnWidth(2)});
}

void TForm1::FileListBox1Change() {
    workspace_.filtered().rebuild();
}

void TForm1::CheckBox1Click() {
    workspace_.filtered().setFilterOn(CheckBox1->isChecked());
    FileListBox1Change();
}

void TForm1::Button5Click() {
    close();
}

void TForm1::Button8Click() {
    const bool gridShown = StringGrid1->isHidden();
    StringGrid1->setVisible(gridShown);
    ListBox1->setVisible(!gridShown);
    Button8->setText(gridShown ? "auswahl" : "alle");
}

void TForm1::BitBtn1Click() {
    dialogs_.runModal(*helpWindow_);
}

void TForm1::Button9Click() {
    dialogs_.runModal(*exceptionsWindow_);
    FileListBox1Change();
}

void TForm1::Label7Click() {
    QDesktopServices::openUrl(QUrl::fromUserInput(Label7->text()));
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownBefore_) return;
    shownBefore_ = true;
    // The listings read their folders only now, when the exception list is loaded.
    if (!dialogs_.guard(this, [this] { workspace_.show(); })) showEverything();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (passRunning_) {
        closeAfterPass_ = true;
        event->ignore();
        return;
    }
    if (dialogs_.guard(this, [this] { FormClose(); }) ||
        dialogs_.askYesNo(this, "Die Einstellungen wurden nicht gespeichert. Trotzdem beenden?")) {
        event->accept();
    } else {
        event->ignore();
    }
}
