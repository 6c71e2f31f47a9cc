#pragma once
// Real mouse clicks and keys through the X server (xdotool), for the tests that drive the
// test program's own windows on Xvfb as a person does.

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

inline bool xdotool(const QStringList& arguments) {
    return QProcess::execute("xdotool", arguments) == 0;
}

// A real click of the left button in the middle of `target`, shown in `window`.
inline bool click(QWidget& window, QWidget& target) {
    const QPoint middle = target.mapTo(&window, target.rect().center()) * window.devicePixelRatio();
    return xdotool({"mousemove", "--window", QString::number(window.winId()),
                    QString::number(middle.x()), QString::number(middle.y()), "click", "1"});
}

inline bool pressKey(QWidget& window, const QString& key) {
    return xdotool({"windowfocus", "--sync", QString::number(window.winId()), "key", key});
}

// The next message box is answered by a real click on `button`, from inside the box's own
// event loop: the click that opened it returns only once it is closed.
inline void clickInNextBox(QMessageBox::StandardButton button) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->button(button)) return;
        poll->stop();
        poll->deleteLater();
        click(*box, *box->button(button));
    });
    poll->start(50);
}
