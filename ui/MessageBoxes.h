#pragma once
// The standard error box and the yes/no question, and the function types through which
// windows show them, so that tests can stand in for a user's click.

#include <functional>
#include <string>

namespace morvex::ui {

using ShowErrorFn = std::function<void(const std::string& message)>;
using AskYesNoFn = std::function<bool(const std::string& question)>;

// The application title as caption, the error icon, errorBoxText(message) and "OK".
void showErrorBox(const std::string& message);

// The application title as caption, a question icon, "Ja" and "Nein"; true for "Ja".
// "Nein" is the default, so a hasty Enter leaves things as they are.
bool askYesNo(const std::string& question);

}  // namespace morvex::ui
