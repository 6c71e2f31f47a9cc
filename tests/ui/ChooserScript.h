#pragma once
// Answers the main window's folder chooser from the test: each run takes the next folder
// (an empty one cancels) and notes the title and the folder the browser opened at.

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QStringList>
#include <deque>
#include <string>

#include "FakeDialogs.h"
#include "ui/FolderChooser.h"

class ChooserScript {
public:
    std::deque<std::string> folders;
    QStringList titles;
    QStringList openedAt;

    // Routes the modal runs of `dialogs` that show `chooser`'s browser through the script;
    // any other modal window is closed as by its close box.
    void install(FakeDialogs& dialogs, FolderChooser& chooser) {
        dialogs.modal = [this, &chooser](QDialog& window) {
            auto* browser = window.findChild<QFileDialog*>();
            if (!browser) {
                window.show();
                window.close();
                return window.result();
            }
            window.show();
            titles << chooser.title();
            openedAt << browser->directory().absolutePath();
            const std::string folder = folders.empty() ? std::string() : folders.front();
            if (!folders.empty()) folders.pop_front();
            if (folder.empty()) {
                window.reject();
            } else {
                browser->setDirectory(QFile::decodeName(QByteArray::fromStdString(folder)));
                browser->findChild<QDialogButtonBox*>()->buttons().first()->click();
            }
            return window.result();
        };
    }
};
