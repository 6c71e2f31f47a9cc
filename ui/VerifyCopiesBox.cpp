#include "ui/VerifyCopiesBox.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <utility>

#include "engine/MorvexError.h"
#include "settings/JobStates.h"

void VerifyCopiesBox::showJob(std::optional<std::string> job, bool verify) {
    job_ = std::move(job);
    const QSignalBlocker quiet(box_);
    box_.setChecked(job_ && verify);
    box_.setEnabled(job_.has_value());
}

// The file is read again just before it is written: morvex-cli may have changed another
// setting of the job, or another job's record, since the job was selected.
void VerifyCopiesBox::save() {
    if (!job_) return;
    const bool verify = box_.isChecked();
    const auto failed = morvex::settings::changeJobStates([&](morvex::settings::JobStates& states) {
        morvex::settings::JobOptions options = states.options(*job_);
        options.verify = verify;
        states.setOptions(*job_, options);
    });
    if (!failed) return;
    {
        const QSignalBlocker quiet(box_);
        box_.setChecked(!verify);
    }
    throw morvex::MorvexError("\"Kopien überprüfen\" wurde nicht gespeichert: " + *failed);
}

void VerifyCopiesBox::setEnabled(bool enabled) {
    box_.setEnabled(enabled && job_.has_value());
}
