#pragma once
// "Kopien überprüfen" on the main window: the selected stored job's own setting, shown when
// the job is selected and saved for that job alone whenever the person changes it. Folders
// that are no stored job's have no setting to show or keep: the box is then off and disabled.

#include <optional>
#include <string>

class QCheckBox;

class VerifyCopiesBox {
public:
    explicit VerifyCopiesBox(QCheckBox& box) : box_(box) {}

    // Shows `verify`, the setting of `job`, a stored job's name, or no setting for none.
    void showJob(std::optional<std::string> job, bool verify);
    // The person changed the box: the setting is saved for the job shown. One that could not
    // be saved raises the reason, and the box shows again what the job keeps.
    void save();
    // No change while a pass runs.
    void setEnabled(bool enabled);

private:
    QCheckBox& box_;
    std::optional<std::string> job_;
};
