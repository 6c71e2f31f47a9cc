#include <gtest/gtest.h>

#include "engine/pass/PassStatus.h"
#include "engine/pass/Progress.h"
#include "engine/pass/ResultKind.h"

namespace morvex {
namespace {

TEST(PassTexts, KindsAndStatusesReadAsShown) {
    EXPECT_EQ(kindText(ResultKind::New), "neu");
    EXPECT_EQ(kindText(ResultKind::Newer), "neuer");
    EXPECT_EQ(kindText(ResultKind::Different), "anders");
    EXPECT_EQ(statusText(PassStatus::Ready), "bereit");
    EXPECT_EQ(statusText(PassStatus::Running), "in aktion");
    EXPECT_EQ(statusText(PassStatus::Done), "fertig");
}

TEST(Progress, ClimbsToNinetyNineThenDropsToZeroOnTheHundredthStep) {
    Progress progress;
    for (int i = 1; i <= 99; ++i) {
        progress.step();
        ASSERT_EQ(progress.position(), i);
    }
    progress.step();
    EXPECT_EQ(progress.position(), 0);
    progress.step();
    EXPECT_EQ(progress.position(), 1);
    progress.reset();
    EXPECT_EQ(progress.position(), 0);
}

}  // namespace
}  // namespace morvex
