#include "ui/MainWindowLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/AnchoredPanel.h"
#include "ui/FolderViewBox.h"
#include "ui/LinkLabel.h"
#include "ui/PathField.h"
#include "ui/PathLabel.h"
#include "ui/SplitterBar.h"

namespace {

constexpr int kFolderAreaWidth = 281;
constexpr int kFolderViewsHeight = 200;
constexpr QRect kSourceFoldersPlace{0, 24, 137, 169};
constexpr QRect kTargetFoldersPlace{144, 24, 137, 169};
constexpr QPoint kSourceFoldersLabelPlace{8, 8};
constexpr QPoint kTargetFoldersLabelPlace{152, 8};
constexpr int kListingWidth = 137;
constexpr int kProgressBarWidth = 9;
constexpr int kSplitterWidth = 3;
constexpr int kControlPanelHeight = 161;
// The control panel's width when the window has its designed size: controls anchored to
// the right stand at their designed places then.
constexpr int kControlPanelWidth =
    kMainWindowWidth - kFolderAreaWidth - kProgressBarWidth - kSplitterWidth;
// The labels beside the fields have the room left of them.
constexpr int kRoomBesideFields = 32;
// The summary under the results starts where the control panel's labels do.
constexpr int kSummaryIndent = 1;
constexpr int kSummarySpacing = 8;

using Anchor = AnchoredPanel::Anchor;

template <class Control, class... Args>
Control* named(const char* name, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)...);
    control->setObjectName(name);
    return control;
}

QVBoxLayout* column(QWidget* parent) {
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QListView* listing(const char* name) {
    auto* list = named<QListView>(name);
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

QWidget* folderViews(FolderControls& folders) {
    auto* views = named<QWidget>("folderViews");
    views->setFixedHeight(kFolderViewsHeight);
    named<QLabel>("sourceFoldersLabel", "Quelle", views)->move(kSourceFoldersLabelPlace);
    named<QLabel>("targetFoldersLabel", "Ziel", views)->move(kTargetFoldersLabelPlace);
    folders.sourceFolders = named<FolderViewBox>("sourceFolders", views);
    folders.targetFolders = named<FolderViewBox>("targetFolders", views);
    folders.sourceFolders->setGeometry(kSourceFoldersPlace);
    folders.targetFolders->setGeometry(kTargetFoldersPlace);
    return views;
}

// The folder views above the two listings.
QWidget* folderArea(FolderControls& folders) {
    auto* area = named<QWidget>("folderArea");
    area->setFixedWidth(kFolderAreaWidth);
    folders.sourceListing = listing("sourceListing");
    folders.sourceListing->setFixedWidth(kListingWidth);
    folders.targetListing = listing("targetListing");
    folders.targetListing->setFixedWidth(kListingWidth);
    auto* listings = new QHBoxLayout;
    listings->setSpacing(0);
    listings->addWidget(folders.sourceListing);
    listings->addStretch(1);
    listings->addWidget(folders.targetListing);

    auto* layout = column(area);
    layout->addWidget(folderViews(folders));
    layout->addLayout(listings, 1);
    return area;
}

QTableView* resultsGrid(int rowHeight) {
    auto* grid = named<QTableView>("resultsGrid");
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(true);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

QComboBox* jobList() {
    auto* list = named<QComboBox>("jobList");
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    // Job names are compared exactly: neither completion nor Enter nor leaving the field may
    // turn a typed "fotos" into the stored "Fotos", which "löschen" would then delete.
    list->completer()->setCaseSensitivity(Qt::CaseSensitive);
    return list;
}

void placeLabels(AnchoredPanel& panel) {
    panel.placeLabel(named<QLabel>("newestLabel", "neuste"), {1, 1}, Anchor::Left);
    panel.placeLabel(named<QLabel>("sourceLabel", "Quelle"), {1, 44}, Anchor::Right,
                     kRoomBesideFields);
    panel.placeLabel(named<QLabel>("targetLabel", "Ziel"), {1, 68}, Anchor::Right,
                     kRoomBesideFields);
}

void createButtons(MainWindowControls& c, const QStyle& style) {
    c.newJobButton = named<QPushButton>("newJobButton", "neu");
    c.changeJobButton = named<QPushButton>("changeJobButton", "ändern");
    c.deleteJobButton = named<QPushButton>("deleteJobButton", "löschen");
    c.backupButton = named<QPushButton>("backupButton", "sichern");
    c.checkButton = named<QPushButton>("checkButton", "prüfen");
    c.copyButton = named<QPushButton>("copyButton", "kopieren");
    c.helpButton = named<QPushButton>("helpButton", "&Hilfe");
    c.helpButton->setIcon(style.standardIcon(QStyle::SP_TitleBarContextHelpButton));
    // The picture stands right of the text.
    c.helpButton->setLayoutDirection(Qt::RightToLeft);
    c.exceptionsButton = named<QPushButton>("exceptionsButton", "Ausnahmen");
    c.passes.resultsViewButton = named<QPushButton>("resultsViewButton", "Auswahl");
    c.quitButton = named<QPushButton>("quitButton", "beenden");
}

void placeControls(AnchoredPanel& panel, const MainWindowControls& c) {
    const struct {
        QWidget* control;
        QRect place;
    } right[] = {
        {c.jobs.jobList, {33, 12, 145, 21}},
        {c.jobs.sourceField, {33, 36, 145, 21}},
        {c.jobs.targetField, {33, 60, 145, 21}},
        {c.newJobButton, {33, 88, 145, 17}},
        {c.changeJobButton, {33, 112, 145, 17}},
        {c.deleteJobButton, {33, 136, 145, 17}},
        {c.backupButton, {185, 8, 145, 25}},
        {c.checkButton, {185, 40, 145, 25}},
        {c.copyButton, {185, 72, 145, 25}},
        {c.excludeExceptionsBox, {185, 104, 145, 17}},
        {c.verifyCopiesBox, {185, 122, 145, 17}},  // between the masks box and the web link
        {c.helpButton, {337, 8, 75, 25}},
        {c.exceptionsButton, {337, 40, 75, 25}},
        {c.passes.resultsViewButton, {337, 72, 75, 25}},
        {c.compareContentsBox, {337, 104, 75, 17}},  // in the gap above "beenden"
        {c.quitButton, {337, 128, 75, 25}},
    };
    for (const auto& [control, place] : right) panel.place(control, place, Anchor::Right);
    panel.placeLabel(c.webLink, {185, 140}, Anchor::Right);
}

// The two options of a pass beyond the masks, in the room the designed panel leaves: under
// "Ausnahmen ausschließen", and under "Auswahl" beside it. Both start off.
void createPassOptionBoxes(MainWindowControls& c) {
    c.verifyCopiesBox = named<QCheckBox>("verifyCopiesBox", "Kopien überprüfen");
    c.verifyCopiesBox->setToolTip(
        "Nach dem Sichern jede Kopie von der Platte zurücklesen und mit ihrer Quelle "
        "vergleichen. Gilt für den gewählten Job und wird für ihn gespeichert.");
    c.compareContentsBox = named<QCheckBox>("compareContentsBox", "Inhalte");
    c.compareContentsBox->setToolTip(
        "\"prüfen\" liest auch die Dateien gleicher Zeit auf beiden Seiten und vergleicht "
        "ihre Inhalte: verschiedene zeigt es als Art inhalt.");
}

// The job list, the fields and every command, at their designed places.
void fillControlPanel(AnchoredPanel& panel, MainWindowControls& c, const QStyle& style) {
    placeLabels(panel);
    c.jobs.jobList = jobList();
    c.jobs.sourceField = named<PathField>("sourceField", nullptr);
    c.jobs.targetField = named<PathField>("targetField", nullptr);
    createButtons(c, style);
    c.excludeExceptionsBox = named<QCheckBox>("excludeExceptionsBox", "Ausnahmen ausschließen");
    c.excludeExceptionsBox->setChecked(true);
    createPassOptionBoxes(c);
    c.webLink = named<LinkLabel>("webLink", QStringLiteral(MORVEX_WEB_ADDRESS));
    QFont underlined = c.webLink->font();
    underlined.setUnderline(true);
    c.webLink->setFont(underlined);
    placeControls(panel, c);
}

// The status beside the summary of the last or running pass, which wraps where it must; the
// folder a pass walks on a line of its own below, there also when empty, so that the results
// keep their height from pass to pass. The status stands here, not beside the job list,
// where "in aktion" and "abgebrochen" found no room on one line.
QWidget* summaryArea(PassControls& passes) {
    auto* area = named<QWidget>("passSummary");
    passes.statusLabel = named<QLabel>("statusLabel", "bereit");
    passes.summaryLine = named<QLabel>("summaryLine");
    passes.summaryLine->setWordWrap(true);
    passes.walkedFolder = named<PathLabel>("walkedFolder");
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(kSummaryIndent, 1, kSummaryIndent, 1);
    grid->setHorizontalSpacing(kSummarySpacing);
    grid->setVerticalSpacing(0);
    grid->addWidget(passes.statusLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(passes.summaryLine, 0, 1);
    grid->addWidget(passes.walkedFolder, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return area;
}

// The results grid or the result path list, above the summary and the control panel.
QWidget* resultsArea(MainWindowControls& c, const QWidget& window) {
    auto* area = named<QWidget>("resultsArea");
    c.passes.resultsGrid = resultsGrid(window.fontMetrics().height() + 6);
    c.passes.resultPaths = listing("resultPaths");
    c.passes.resultPaths->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.passes.resultPaths->hide();
    auto* controlPanel = named<AnchoredPanel>("controlPanel", area, kControlPanelWidth);
    controlPanel->setFixedHeight(kControlPanelHeight);
    fillControlPanel(*controlPanel, c, *window.style());

    auto* layout = column(area);
    layout->addWidget(c.passes.resultsGrid, 1);
    layout->addWidget(c.passes.resultPaths, 1);
    layout->addWidget(summaryArea(c.passes));
    layout->addWidget(controlPanel);
    return area;
}

QProgressBar* progressBar() {
    auto* bar = named<QProgressBar>("progressBar");
    bar->setOrientation(Qt::Vertical);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedWidth(kProgressBarWidth);
    return bar;
}

void setFocusOrder(QWidget& window, const MainWindowControls& c) {
    QWidget* const order[] = {c.newJobButton,
                              c.backupButton,
                              c.checkButton,
                              c.jobs.jobList,
                              c.jobs.sourceField,
                              c.jobs.targetField,
                              c.copyButton,
                              c.quitButton,
                              c.deleteJobButton,
                              c.changeJobButton,
                              c.passes.resultsViewButton,
                              c.helpButton,
                              c.exceptionsButton,
                              c.excludeExceptionsBox,
                              c.verifyCopiesBox,
                              c.compareContentsBox};
    for (std::size_t i = 1; i < std::size(order); ++i) window.setTabOrder(order[i - 1], order[i]);
}

}  // namespace

MainWindowControls layOutMainWindow(QWidget& window) {
    window.setMinimumSize(kMainWindowWidth, kMainWindowHeight);
    window.resize(kMainWindowWidth, kMainWindowHeight);
    MainWindowControls c{};
    QWidget* folders = folderArea(c.folders);
    QWidget* results = resultsArea(c, window);
    c.passes.progressBar = progressBar();
    // Dragged, the splitter narrows the progress bar first, then the folder area.
    auto* splitter = named<SplitterBar>(
        "splitter", &window, std::vector<QWidget*>{c.passes.progressBar, folders}, results);
    splitter->setFixedWidth(kSplitterWidth);

    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(folders);
    row->addWidget(c.passes.progressBar);
    row->addWidget(splitter);
    row->addWidget(results, 1);
    setFocusOrder(window, c);
    return c;
}
