#pragma once
// Finds a window's control by its object name, as accessibility tools and stylesheets do;
// a control that is not there ends the test program at once.

#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>
#include <initializer_list>

#include "ui/AnchoredPanel.h"
#include "ui/FolderChooser.h"
#include "ui/FolderViewBox.h"
#include "ui/LinkLabel.h"
#include "ui/PathField.h"
#include "ui/SplitterBar.h"

template <class Control>
Control* control(const QObject& window, const char* name) {
    auto* found = window.findChild<Control*>(QString::fromLatin1(name));
    if (!found) qFatal("%s has no control %s", qPrintable(window.objectName()), name);
    return found;
}

// The named controls, in the order given.
inline QList<QWidget*> controls(const QObject& window, std::initializer_list<const char*> names) {
    QList<QWidget*> found;
    for (const char* name : names) found << control<QWidget>(window, name);
    return found;
}
