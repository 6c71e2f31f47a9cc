/*
 * Shows a folder browser built from Qt's file dialog and keeps the folder picked in it. choose
 * builds the window on the stack and runs it modally; the window's first Show event, caught by the
 * event filter, stores pointers to its parts, connects its signals and applies the folder and
 * status text set beforehand. While those pointers are set, setFolder and setStatusText act on the
 * open browser too; outside a run they just store the value. The caller's handlers run through
 * callHandler, which shows their errors instead of passing them on.
 */
#include "ui/FolderChooser.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLocale>
#include <QSplitter>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <optional>

#include "engine/MorvexError.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "ui/Dialogs.h"
#include "ui/FileNameText.h"
#include "words/PassWords.h"

namespace {

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The mounted volumes, the system's root ("/", "C:/") first: what "the computer" holds.
QStringList volumes() {
    QStringList roots{QDir::rootPath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // The root usually turns up again among the mounted volumes; contains keeps it from being
        // listed twice.
        if (volume.isValid() && volume.isReady() && isFolder(root) && !roots.contains(root)) {
            roots << root;
        }
    }
    return roots;
}

// The browser's places, its root first; none when the root folder can't be found.
std::optional<QStringList> rootPlaces(ChooserRoot root) {
    if (root == ChooserRoot::computer) return volumes();
    const QString home = QDir::homePath();
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Without a desktop folder the home folder takes its place at the top, and the comparison with
    // desktop below then keeps it from being listed a second time.
    if (!isFolder(desktop)) desktop = home;
    if (!isFolder(desktop)) return std::nullopt;
    QStringList places{desktop};
    if (isFolder(home) && home != desktop) places << home;
    for (const QString& volume : volumes()) places << volume;
    return places;
}

// The browser's folder model with its dates in German: Qt's own model writes them in the
// process's locale, which may be any.
class GermanDatesModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* folders = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != kDateColumn || !folders)
            return QIdentityProxyModel::data(index, role);
        // The index belongs to this proxy; the file system model can only answer for its own,
        // hence mapToSource.
        return QLocale(QLocale::German, QLocale::Germany)
            .toString(folders->lastModified(mapToSource(index)), QLocale::ShortFormat);
    }

private:
    // QFileSystemModel's columns are name, size, type and date, counted from 0.
    static constexpr int kDateColumn = 3;
};

constexpr int kBrowseWidth = 640;
constexpr int kPlacesWidth = 160;

// The browser's window: the title line, Qt's file dialog in folder mode, the status line.
class BrowseWindow : public QDialog {
public:
    BrowseWindow(QWidget* owner, const QString& title, bool showStatus, const QStringList& places)
        : QDialog(owner),
          titleLine(new QLabel(title, this)),
          browser(new QFileDialog(this)),
          statusLine(new QLabel(this)) {
        titleLine->setObjectName("titleLine");
        browser->setObjectName("browser");
        statusLine->setObjectName("statusLine");
        titleLine->setWordWrap(true);
        titleLine->setVisible(!title.isEmpty());
        statusLine->setVisible(showStatus);
        // Makes the file dialog, by default a window of its own, an ordinary child that the layout
        // can place.
        browser->setWindowFlags(Qt::Widget);
        // The native dialog would ignore the proxy model and have none of the child widgets
        // showWholeTexts looks for, so this comes before both.
        browser->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
        browser->setFileMode(QFileDialog::Directory);
        browser->setProxyModel(new GermanDatesModel(browser));
        showWholeTexts();
        QList<QUrl> sidebar;
        for (const QString& place : places) sidebar << QUrl::fromLocalFile(place);
        browser->setSidebarUrls(sidebar);
        // The embedded dialog's own buttons end it alone; passing the result on ends the modal
        // run.
        connect(browser, &QDialog::accepted, this, &QDialog::accept);
        connect(browser, &QDialog::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(titleLine);
        layout->addWidget(browser, 1);
        layout->addWidget(statusLine);
        setWindowTitle(browser->windowTitle());
        resize(kBrowseWidth, 440);
    }

    // Columns as wide as their texts, and room for the places' names.
    void showWholeTexts() {
        // These object names are internal to Qt's dialog; if one isn't found, only that adjustment
        // is left out.
        if (auto* details = browser->findChild<QTreeView*>("treeView")) {
            details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        }
        if (auto* panes = browser->findChild<QSplitter*>("splitter")) {
            panes->setSizes({kPlacesWidth, kBrowseWidth - kPlacesWidth});
        }
    }

    // The folder the user chose, empty when there is none.
    QString chosenFolder() const { return browser->selectedFiles().value(0); }

    QLabel* titleLine;
    QFileDialog* browser;
    QLabel* statusLine;
};

}  // namespace

FolderChooser::FolderChooser(QObject* owner, Dialogs& dialogs)
    : QObject(owner), dialogs_(dialogs) {}

void FolderChooser::setFolder(const std::string& value) {
    // A trailing separator is dropped, one only, except from the root itself: "/" is the
    // only text that names it (where Windows keeps "C:" for "C:\").
    if (value.size() > 1 && value.back() == morvex::platform::kSeparator) {
        // With / as the separator, "/tmp/" becomes "/tmp" and "/tmp//" becomes "/tmp/".
        folder_ = value.substr(0, value.size() - 1);
    } else if (value.empty()) {
        folder_ = morvex::platform::currentFolder();
    } else {
        folder_ = value;
    }
    if (browser_ && !folder_.empty()) browser_->setDirectory(shownName(folder_));
}

void FolderChooser::setStatusText(const QString& value) {
    statusText_ = value;
    if (statusLine_ && showsStatus_) statusLine_->setText(statusText_);
}

bool FolderChooser::choose() {
    const auto places = rootPlaces(root_);
    if (!places) return false;
    auto* owner = qobject_cast<QWidget*>(parent());
    if (!owner) owner = QApplication::activeWindow();
    BrowseWindow window(owner, title_, showsStatus_, *places);
    window.installEventFilter(this);
    // The browser counts as open from its first showing until the run returns, on every
    // way out.
    struct Forget {
        // The guard object is declared after window and so destroyed before it: the pointers are
        // cleared while the window still exists, even when runModal throws.
        FolderChooser& dialog;
        ~Forget() {
            dialog.browseWindow_ = nullptr;
            dialog.browser_ = nullptr;
            dialog.statusLine_ = nullptr;
        }
    } forget{*this};
    const int answer = dialogs_.runModal(window);
    window.removeEventFilter(this);
    if (answer != QDialog::Accepted) return false;
    const QString chosen = window.chosenFolder();
    if (chosen.isEmpty()) return false;
    // Stored directly, without setFolder's trimming of a separator. A cancelled run leaves the
    // folder as initialised set it, so an empty one has become the current folder by then.
    folder_ = nameBytes(chosen);
    return true;
}

bool FolderChooser::eventFilter(QObject* watched, QEvent* event) {
    // Only the first Show of a run counts: a later one would otherwise connect the signals again,
    // and each selection would be reported twice.
    if (event->type() == QEvent::Show && !browseWindow_) {
        // This needs dynamic_cast, because BrowseWindow has no Q_OBJECT and qobject_cast can't
        // tell it from other dialogs.
        if (auto* window = dynamic_cast<BrowseWindow*>(watched)) {
            browseWindow_ = window;
            browser_ = window->browser;
            statusLine_ = window->statusLine;
            connect(window->browser, &QFileDialog::currentChanged, this,
                    &FolderChooser::selectionChanged);
            connect(window->browser, &QFileDialog::directoryEntered, this,
                    &FolderChooser::selectionChanged);
            initialised();
        }
    }
    return QObject::eventFilter(watched, event);
}

void FolderChooser::initialised() {
    try {
        // The argument is folder_ itself, which setFolder then assigns to; that works because
        // substr builds a new string before the assignment.
        setFolder(folder_);
        setStatusText(statusText_);
    } catch (const std::exception&) {
        // The browser stays open whatever went wrong in preparing it.
    }
    if (onShown_) callHandler([this] { onShown_(*this); });
}

void FolderChooser::selectionChanged(const QString& path) {
    if (onSelectionChanged_) callHandler([&] { onSelectionChanged_(*this, nameBytes(path)); });
}

// Handlers run inside Qt's event delivery, which exceptions must not cross. MorvexError is caught
// first, so that its text comes from errorMessage.
void FolderChooser::callHandler(const std::function<void()>& event) {
    try {
        event();
    } catch (const morvex::MorvexError& e) {
        dialogs_.showMessage(browseWindow_, QString::fromStdString(morvex::errorMessage(e)));
    } catch (const std::exception& e) {
        dialogs_.showMessage(browseWindow_, QString::fromLocal8Bit(e.what()));
    }
}
