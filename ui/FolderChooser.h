#pragma once
// The folder chooser: it lets the user pick a folder in a modal folder browser
// (Qt's own file dialog in folder mode, with a title line above it and an optional status
// line below) and keeps the chosen folder in folder().

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

class Dialogs;

class QFileDialog;
class QLabel;

// The folder at the top of the browser.
enum class ChooserRoot : std::uint8_t {
    computer,  // the computer's volumes, from /
    desktop,   // the user's desktop folder (the home folder when there is none)
};

class FolderChooser : public QObject {
    Q_OBJECT
public:
    using ShownHandler = std::function<void(FolderChooser& chooser)>;
    // `path` is the selected item's file-system path, empty when it has none.
    using SelectionHandler = std::function<void(FolderChooser& chooser, const std::string& path)>;

    // `dialogs` runs the browser modally and shows the events' errors.
    FolderChooser(QObject* owner, Dialogs& dialogs);

    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // Paths are the file system's bytes; the browser shows them decoded.
    const std::string& folder() const { return folder_; }
    void setFolder(const std::string& value);

    bool showsStatus() const { return showsStatus_; }
    void setShowsStatus(bool show) { showsStatus_ = show; }

    const QString& statusText() const { return statusText_; }
    void setStatusText(const QString& value);

    ChooserRoot root() const { return root_; }
    void setRoot(ChooserRoot root) { root_ = root; }

    const ShownHandler& onShown() const { return onShown_; }
    void setOnShown(ShownHandler handler) { onShown_ = std::move(handler); }

    const SelectionHandler& onSelectionChanged() const { return onSelectionChanged_; }
    void setOnSelectionChanged(SelectionHandler handler) {
        onSelectionChanged_ = std::move(handler);
    }

    // Runs the browser modally. True when the user chose a folder; folder() then holds its
    // path as the browser gave it. False when the user cancelled or the browser's root
    // can't be found.
    bool choose();

    // The browser's window while choose runs it, else null.
    QDialog* browseWindow() const { return browseWindow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initialised();
    void selectionChanged(const QString& path);
    // Calls an event handler; its errors are shown in the simple message box and swallowed,
    // so that the browser stays open.
    void callHandler(const std::function<void()>& event);

    Dialogs& dialogs_;
    QString title_;
    std::string folder_;
    bool showsStatus_ = false;
    QString statusText_;
    ChooserRoot root_ = ChooserRoot::computer;
    ShownHandler onShown_;
    SelectionHandler onSelectionChanged_;

    QPointer<QDialog> browseWindow_;
    QPointer<QFileDialog> browser_;
    QPointer<QLabel> statusLine_;
};
