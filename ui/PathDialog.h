#pragma once
// TPathDialog: the folder chooser. It lets the user pick a folder in a modal folder browser
// (Qt's own file dialog in folder mode, with a title line above it and an optional status
// line below) and keeps the chosen folder in Directory.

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
enum class TRootItem : std::uint8_t {
    riMyComputer,  // the computer's volumes, from /
    riDesktop,     // the user's desktop folder (the home folder when there is none)
};

class TPathDialog : public QObject {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TPathDialog& Sender)>;
    // Path is the selected item's file-system path, empty when it has none.
    using TSelectEvent = std::function<void(TPathDialog& Sender, const std::string& Path)>;

    // `dialogs` runs the browser modally and shows the events' errors.
    TPathDialog(QObject* owner, Dialogs& dialogs);

    const QString& Title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // Paths are the file system's bytes; the browser shows them decoded.
    const std::string& Directory() const { return directory_; }
    void setDirectory(const std::string& value);

    bool ShowStatus() const { return showStatus_; }
    void setShowStatus(bool show) { showStatus_ = show; }

    const QString& StatusText() const { return statusText_; }
    void setStatusText(const QString& value);

    TRootItem RootItem() const { return rootItem_; }
    void setRootItem(TRootItem root) { rootItem_ = root; }

    int Tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    const TNotifyEvent& OnShow() const { return onShow_; }
    void setOnShow(TNotifyEvent handler) { onShow_ = std::move(handler); }

    const TSelectEvent& OnSelect() const { return onSelect_; }
    void setOnSelect(TSelectEvent handler) { onSelect_ = std::move(handler); }

    // Runs the browser modally. True when the user chose a folder; Directory then holds its
    // path as the browser gave it. False when the user cancelled or the browser's root
    // can't be found.
    bool ChooseFolder();

    // The browser's window while ChooseFolder runs it, else null.
    QDialog* browseWindow() const { return browseWindow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initialised();
    void selectionChanged(const QString& path);
    // Calls an event handler; its errors are shown in the simple message box and swallowed,
    // so that the browser stays open.
    void callEvent(const std::function<void()>& event);

    Dialogs& dialogs_;
    QString title_;
    std::string directory_;
    bool showStatus_ = false;
    QString statusText_;
    TRootItem rootItem_ = TRootItem::riMyComputer;
    int tag_ = 0;
    TNotifyEvent onShow_;
    TSelectEvent onSelect_;

    QPointer<QDialog> browseWindow_;
    QPointer<QFileDialog> browser_;
    QPointer<QLabel> statusLine_;
};
