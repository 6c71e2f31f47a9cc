// A pass whose threads the system refuses to start walks nothing and says why.

#include <gtest/gtest.h>

#include <cerrno>

#include "PassFixture.h"
#include "support/ThreadStartFault.h"
#include "words/PassWords.h"

namespace morvex::test {
namespace {

TEST_F(PassTest, AThreadTheSystemRefusesEndsThePassWithAFailure) {
    tree.file("src/a.txt");
    tree.file("src/sub/b.txt");
    options.threads = 4;
    PassSummary summary;
    {
        const ThreadStartFault refused(EAGAIN);
        summary = run(PassKind::Backup);
    }
    ASSERT_EQ(summary.failures.size(), 1u);
    EXPECT_EQ(summary.failures[0].path, tree.path("src"));
    EXPECT_EQ(summary.failures[0].kind, FailureKind::ThreadsNotStarted);
    EXPECT_EQ(summary.failures[0].error.code, EAGAIN);
    EXPECT_TRUE(tree.list("dst").empty());
    EXPECT_EQ(recorder.status, PassStatus::Done);

    // With the threads back, the same pass walks and copies.
    EXPECT_TRUE(run(PassKind::Backup).failures.empty());
    expectSameTree("src", "dst");
}

}  // namespace
}  // namespace morvex::test
