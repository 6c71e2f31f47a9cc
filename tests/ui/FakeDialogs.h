#pragma once
// Dialogs for tests: records what the boxes would show and answers from the test, so that
// nothing waits for a click.

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "ui/Dialogs.h"

class FakeDialogs : public Dialogs {
public:
    QStringList errors;
    QStringList messages;
    QStringList questions;
    bool answerYes = false;
    // Questions are asked in the real box, for a test that answers them by real input.
    bool realQuestions = false;
    // Each prompt takes the next answer; nullopt, or no answer left, cancels it, which gives
    // the default text back. `prompts` notes caption "/" label "/" default of each.
    std::deque<std::optional<std::string>> promptAnswers;
    QStringList prompts;
    // Called when an error box would appear, to look at the window at that moment.
    std::function<void()> whenError;
    // Runs a modal window; by default it is shown and then closed as by its close box.
    std::function<int(QDialog&)> modal = [](QDialog& dialog) {
        dialog.show();
        dialog.reject();
        return dialog.result();
    };

    void showError(QWidget*, const QString& text) override {
        errors << text;
        if (whenError) whenError();
    }
    void showMessage(QWidget*, const QString& text) override { messages << text; }
    bool askYesNo(QWidget* parent, const QString& text) override {
        questions << text;
        return realQuestions ? Dialogs::askYesNo(parent, text) : answerYes;
    }
    int runModal(QDialog& dialog) override { return modal(dialog); }
    std::string prompt(const std::string& caption, const std::string& label,
                       const std::string& defaultText) override {
        prompts << QString::fromStdString(caption + "/" + label + "/" + defaultText);
        if (promptAnswers.empty()) return defaultText;
        const auto answer = promptAnswers.front();
        promptAnswers.pop_front();
        return answer.value_or(defaultText);
    }
};
