// The main window's controls: where they stand, how they follow a resize, and the order the
// keyboard focus takes through them. Places and sizes are the window's designed pixels.

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/Controls.h"
#include "ui/FolderViewBox.h"
#include "ui/SplitterBar.h"
#include "ui/Unit1.h"

namespace {

// 281 is two 137-pixel columns with 7 pixels between them: the second folder view starts at 144
// and ends at 144 + 137 = 281. A change here has to go along with the places in createFolderArea.
constexpr int kFolderAreaWidth = 281;
constexpr int kFolderViewsHeight = 200;
constexpr int kListingWidth = 137;
constexpr int kProgressBarWidth = 9;
constexpr int kSplitterWidth = 3;
constexpr int kControlPanelHeight = 161;
// The control panel's width when the window has its designed size: controls anchored to
// the right stand at their designed places then.
constexpr int kControlPanelWidth =
    kForm1Width - kFolderAreaWidth - kProgressBarWidth - kSplitterWidth;

// Installs a vertical layout on `parent` without margins or gaps, so that fixed heights inside it
// add up exactly.
QVBoxLayout* column(QWidget* parent) {
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

QLabel* label(const char* name, const QString& caption) {
    auto* l = new QLabel(caption);
    l->setObjectName(name);
    return l;
}

// Uniform sizes let Qt measure one item and reuse its size, which keeps long listings quick but
// requires rows of equal height.
void configureListing(QListView* list, const char* name) {
    list->setObjectName(name);
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace

// The order matters: the results area creates the Panel2 that createControlPanel fills, and the
// splitter and the row need Panel3 and Panel1. The models and signal connections come afterwards
// in the constructor and rely on these pointers.
void TForm1::createControls() {
    // Qt holds later resizes to this minimum too: a stored size of 500 x 300 comes back as 722 x
    // 405.
    setMinimumSize(kForm1Width, kForm1Height);
    resize(kForm1Width, kForm1Height);
    createFolderArea();
    createResultsArea();
    createControlPanel();

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setOrientation(Qt::Vertical);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedWidth(kProgressBarWidth);

    Splitter1 = new SplitterBar(this, {ProgressBar1, Panel3}, Panel1);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setFixedWidth(kSplitterWidth);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(Panel3);
    row->addWidget(ProgressBar1);
    row->addWidget(Splitter1);
    // Only Panel1 has a stretch factor, so it takes the width gained when the window grows; the
    // three to its left have fixed widths.
    row->addWidget(Panel1, 1);
    // Comes last because setTabOrder only links widgets of the same window, and by now the
    // controls have their places in this one.
    setFocusOrder();
}

void TForm1::createFolderArea() {
    Panel3 = new QWidget(this);
    Panel3->setObjectName("Panel3");
    Panel3->setFixedWidth(kFolderAreaWidth);
    Panel8 = new QWidget(Panel3);
    Panel8->setObjectName("Panel8");
    Panel8->setFixedHeight(kFolderViewsHeight);
    Label5 = label("Label5", "Quelle");
    Label6 = label("Label6", "Ziel");
    DirectoryListBox1 = new FolderViewBox(Panel8);
    DirectoryListBox1->setObjectName("DirectoryListBox1");
    DirectoryListBox2 = new FolderViewBox(Panel8);
    DirectoryListBox2->setObjectName("DirectoryListBox2");
    // Panel8 has no layout to adopt the labels, so they get their parent by hand. This must
    // precede the moves below, because setParent puts a widget back at (0, 0).
    for (QLabel* l : {Label5, Label6}) l->setParent(Panel8);
    Label5->move(8, 8);
    Label6->move(152, 8);
    DirectoryListBox1->setGeometry(0, 24, 137, 169);
    DirectoryListBox2->setGeometry(144, 24, 137, 169);

    ListBox2 = new QListView;
    configureListing(ListBox2, "ListBox2");
    ListBox2->setFixedWidth(kListingWidth);
    FileListBox2 = new QListView;
    configureListing(FileListBox2, "FileListBox2");
    FileListBox2->setFixedWidth(kListingWidth);
    auto* listings = new QHBoxLayout;
    listings->setSpacing(0);
    listings->addWidget(ListBox2);
    // The stretch keeps the listings at the outer edges, under their folder views; at the designed
    // width it is 281 - 2 * 137 = 7 pixels.
    listings->addStretch(1);
    listings->addWidget(FileListBox2);

    auto* layout = column(Panel3);
    layout->addWidget(Panel8);
    // Adding the row here also gives both listings Panel3 as their parent. The row takes the
    // height that Panel8's fixed 200 pixels leave.
    layout->addLayout(listings, 1);
}

void TForm1::createResultsArea() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");

    StringGrid1 = new QTableView;
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setShowGrid(true);
    StringGrid1->setWordWrap(false);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the window's font: a font 13 pixels high gives rows of 19.
    StringGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // A stretched last column would override the "Name" width that FormCreate restores and
    // FormClose stores.
    StringGrid1->horizontalHeader()->setStretchLastSection(false);
    StringGrid1->horizontalHeader()->setHighlightSections(false);

    ListBox1 = new QListView;
    configureListing(ListBox1, "ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The grid and the path list share one place in the layout, where a hidden widget takes no
    // room. Button8Click reads the grid's hidden state to swap them, so exactly one must start
    // hidden.
    ListBox1->hide();

    Panel2 = new AnchoredPanel(Panel1, kControlPanelWidth);
    Panel2->setObjectName("Panel2");
    Panel2->setFixedHeight(kControlPanelHeight);

    auto* layout = column(Panel1);
    layout->addWidget(StringGrid1, 1);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(Panel2);
}

void TForm1::createControlPanel() {
    using Anchor = AnchoredPanel::Anchor;
    Label1 = label("Label1", "neuste");
    Label4 = label("Label4", "bereit");
    Label2 = label("Label2", "Quelle");
    Label3 = label("Label3", "Ziel");
    Panel2->placeLabel(Label1, {1, 1}, Anchor::Left);
    // The labels beside the job list and the fields have the room left of them; "in aktion"
    // needs two lines there.
    constexpr int kRoomBesideFields = 32;
    // The room runs from x = 1 to 33, where the job list and the fields begin.
    Panel2->placeLabel(Label4, {1, 20}, Anchor::Right, kRoomBesideFields);
    Panel2->placeLabel(Label2, {1, 44}, Anchor::Right, kRoomBesideFields);
    Panel2->placeLabel(Label3, {1, 68}, Anchor::Right, kRoomBesideFields);

    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName("ComboBox1");
    // Must come before the completer is used below: a combo box that isn't editable has neither a
    // completer nor a line edit, and connectHandlers needs the latter.
    ComboBox1->setEditable(true);
    // Otherwise Enter would add the typed text as an entry without a stored name in its data, and
    // jobListText would return an empty name for it.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // Job names are compared exactly: neither completion nor Enter nor leaving the field may
    // turn a typed "fotos" into the stored "Fotos", which "löschen" would then delete.
    ComboBox1->completer()->setCaseSensitivity(Qt::CaseSensitive);
    Edit1 = new PathField(nullptr);
    Edit1->setObjectName("Edit1");
    Edit2 = new PathField(nullptr);
    Edit2->setObjectName("Edit2");
    Button1 = button("Button1", "neu");
    Button7 = button("Button7", "ändern");
    Button6 = button("Button6", "löschen");
    Button2 = button("Button2", "sichern");
    Button3 = button("Button3", "prüfen");
    Button4 = button("Button4", "kopieren");
    CheckBox1 = new QCheckBox("Ausnahmen ausschließen");
    CheckBox1->setObjectName("CheckBox1");
    // Set before connectHandlers runs, so this doesn't trigger CheckBox1Click.
    CheckBox1->setChecked(true);
    BitBtn1 = button("BitBtn1", "&Hilfe");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
    // The picture stands right of the text.
    BitBtn1->setLayoutDirection(Qt::RightToLeft);
    Button9 = button("Button9", "Ausnahmen");
    Button8 = button("Button8", "Auswahl");
    Button5 = button("Button5", "beenden");

    // Places hold for the designed panel width of 429. The columns start at 33, 185 and 337 with 7
    // pixels between them (33 + 145 + 7 = 185), and the last ends at 412. The table copies the
    // pointers, so each control must exist by now.
    const struct {
        QWidget* control;
        QRect place;
    } right[] = {
        {ComboBox1, {33, 12, 145, 21}}, {Edit1, {33, 36, 145, 21}},
        {Edit2, {33, 60, 145, 21}},     {Button1, {33, 88, 145, 17}},
        {Button7, {33, 112, 145, 17}},  {Button6, {33, 136, 145, 17}},
        {Button2, {185, 8, 145, 25}},   {Button3, {185, 40, 145, 25}},
        {Button4, {185, 72, 145, 25}},  {CheckBox1, {185, 104, 145, 17}},
        {BitBtn1, {337, 8, 75, 25}},    {Button9, {337, 40, 75, 25}},
        {Button8, {337, 72, 75, 25}},   {Button5, {337, 128, 75, 25}},
    };
    for (const auto& [control, place] : right) Panel2->place(control, place, Anchor::Right);

    // Label7Click opens whatever text the label shows, so changing the caption changes the target.
    Label7 = new LinkLabel(QStringLiteral(MORVEX_WEB_ADDRESS));
    Label7->setObjectName("Label7");
    QFont underlined = Label7->font();
    underlined.setUnderline(true);
    Label7->setFont(underlined);
    Panel2->placeLabel(Label7, {185, 140}, Anchor::Right);
}

void TForm1::setFocusOrder() {
    QWidget* const order[] = {Button1, Button2, Button3, ComboBox1, Edit1,   Edit2,   Button4,
                              Button5, Button6, Button7, Button8,   BitBtn1, Button9, CheckBox1};
    // Each call puts one control right after its predecessor, so the chain has to be built front
    // to back; 14 controls take 13 calls.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}
