#include "ui/TextPrompt.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString toDisplay(const std::string& text) {
    return QString::fromUtf8(text.data(), text.size());
}

}  // namespace

TextPrompt::TextPrompt(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText, QWidget* parent)
    : QDialog(parent),
      defaultText_(defaultText),
      promptLabel_(new QLabel(toDisplay(prompt), this)),
      field_(new QLineEdit(this)),
      okButton_(new QPushButton(QStringLiteral("OK"), this)),
      cancelButton_(new QPushButton(QStringLiteral("Abbrechen"), this)) {
    setObjectName("textPrompt");
    promptLabel_->setObjectName("promptLabel");
    field_->setObjectName("field");
    okButton_->setObjectName("okButton");
    cancelButton_->setObjectName("cancelButton");
    setWindowTitle(toDisplay(caption));
    // A longer default (a mask read from the file) is shown whole rather than cut, so that
    // confirming it unchanged can't shorten it; typing is still limited.
    const QString shown = toDisplay(defaultText);
    field_->setMaxLength(std::max<int>(kMaxLength, shown.size()));
    field_->setText(shown);
    field_->selectAll();
    promptLabel_->setBuddy(field_);

    okButton_->setDefault(true);
    cancelButton_->setAutoDefault(false);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel_);
    layout->addWidget(field_);
    layout->addLayout(buttons);
    setMinimumWidth(300);
}

std::string TextPrompt::answer() const {
    if (result() != QDialog::Accepted) return defaultText_;
    const QString text = field_->text();
    // The field shows bytes that are not UTF-8 as replacement characters; an untouched
    // default goes back as the original bytes, so a mask never changes by being confirmed.
    if (text == toDisplay(defaultText_)) return defaultText_;
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), bytes.size());
}

void TextPrompt::showEvent(QShowEvent* event) {
    // Only now is the window's frame known, which the centring includes.
    centreOnScreen();
    QDialog::showEvent(event);
}

void TextPrompt::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
