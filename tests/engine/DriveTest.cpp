// The drive a folder lies on: the same for every folder of one file system, another for a
// folder on the disk beneath once it is unmounted, and named by its mount point even where
// that holds a space or a tab.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <string>

#include "engine/platform/Drive.h"
#include "support/TempTree.h"

namespace morvex::test {
namespace {

TEST(Drive, TellsAMountedFileSystemFromTheDiskBeneath) {
    TempTree t;
    for (const std::string point : {"drive", "drive one", "tab\there"}) {
        SCOPED_TRACE(point);
        t.folder(point);
        const auto beneath = platform::driveOf(t.path(point));
        ASSERT_TRUE(beneath) << beneath.error().reason();
        // A tmpfs stands for a USB drive; mounting one takes root.
        if (::mount("morvex-test", t.path(point).c_str(), "tmpfs", 0, nullptr) != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here (not root)";
        t.folder(point + "/deep/er");
        const auto top = platform::driveOf(t.path(point));
        const auto deep = platform::driveOf(t.path(point + "/deep/er"));
        ::umount(t.path(point).c_str());
        ASSERT_TRUE(top && deep);
        EXPECT_EQ(*top, *deep);
        EXPECT_NE(top->id, beneath->id);
        EXPECT_EQ(top->shown, t.path(point) + " (tmpfs morvex-test)");
        EXPECT_EQ(*platform::driveOf(t.path(point)), *beneath);
    }
    EXPECT_FALSE(platform::driveOf(t.path("missing")));
}

}  // namespace
}  // namespace morvex::test
