// A job on a daily timer is overdue when its last backup that got through, or, never backed
// up, its timer, is more than two days old; a timer switched off is never overdue.

#include <gtest/gtest.h>

#include <optional>

#include "settings/TimerFiles.h"

namespace morvex::settings {
namespace {

constexpr std::int64_t kNow = 1'797'600'000;
constexpr std::int64_t kDay = 24 * 60 * 60;

TEST(TimerFiles, AJobIsOverdueAfterTwoDaysWithoutABackupThatGotThrough) {
    struct Case {
        const char* what;
        bool enabled;
        std::int64_t timerAge;
        std::optional<BackupEnd> end;  // none: never backed up
        std::int64_t backupAge;
        bool overdue;
    };
    const Case cases[] = {
        {"backed up yesterday", true, 30 * kDay, BackupEnd::Done, kDay, false},
        {"with failures yesterday", true, 30 * kDay, BackupEnd::Failures, kDay, false},
        {"two days and a minute ago", true, 30 * kDay, BackupEnd::Done, 2 * kDay + 60, true},
        {"stopped yesterday, timer of last month", true, 30 * kDay, BackupEnd::Stopped, kDay, true},
        {"never, timer of yesterday", true, kDay, std::nullopt, 0, false},
        {"never, timer of three days ago", true, 3 * kDay, std::nullopt, 0, true},
        {"switched off", false, 30 * kDay, BackupEnd::Done, 10 * kDay, false},
    };
    for (const auto& c : cases) {
        const ScheduledJob timer{"Fotos", "03:30", c.enabled, kNow - c.timerAge};
        LastBackup last;
        last.end = c.end.value_or(BackupEnd::Done);
        last.endedAt = kNow - c.backupAge;
        EXPECT_EQ(isOverdue(timer, c.end ? &last : nullptr, kNow), c.overdue) << c.what;
    }
}

}  // namespace
}  // namespace morvex::settings
