#include <gtest/gtest.h>

#include "engine/pass/PassStatus.h"
#include "engine/pass/Progress.h"
#include "engine/pass/ResultKind.h"
#include "engine/pass/Results.h"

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

TEST(Results, PathsJoinFolderAndNameAlsoUnderTheRoot) {
#ifdef _WIN32
    const char* const folders[] = {"C:\\Users\\anna", "C:\\"};
    const char* const paths[] = {"C:\\Users\\anna\\Brief.doc", "C:\\\\swap.img"};
#else
    const char* const folders[] = {"/home/anna", "/"};
    const char* const paths[] = {"/home/anna/Brief.doc", "//swap.img"};
#endif
    Results results;
    results.add({ResultKind::New, std::make_shared<const std::string>(folders[0]), "Brief.doc"});
    results.add({ResultKind::Newer, std::make_shared<const std::string>(folders[1]), "swap.img"});
    EXPECT_EQ(results.path(0), paths[0]);
    EXPECT_EQ(results.path(1), paths[1]);
    results.clear();
    EXPECT_EQ(results.count(), 0u);
}

}  // namespace
}  // namespace morvex
