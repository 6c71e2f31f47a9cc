// A new copy ("neu", copied without overwriting) never replaces what stands at its name,
// also where the copy is written under a temporary name first and then renamed: links are
// always copied that way, and so is every file on a file system without unnamed files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/platform/FileSystem.h"
#include "support/TempTree.h"

namespace morvex::platform {
namespace {

using test::TempTree;

std::string linkText(const std::string& path) {
    char text[256] = {};
    const ssize_t n = ::readlink(path.c_str(), text, sizeof text - 1);
    return n < 0 ? std::string() : std::string(text, static_cast<size_t>(n));
}

// What stands at the target's name before the copy, and how to see that it still does.
struct Occupant {
    const char* what;
    void (*make)(TempTree&);
    void (*expectKept)(const TempTree&);
};

const Occupant kOccupants[] = {
    {"a file", [](TempTree& t) { t.file("dst/ln", "the user's own"); },
     [](const TempTree& t) {
         EXPECT_EQ(entryInfo(t.path("dst/ln"))->kind, EntryKind::File);
         EXPECT_EQ(t.read("dst/ln"), "the user's own");
     }},
    {"a link", [](TempTree& t) { t.link("dst/ln", "elsewhere.txt"); },
     [](const TempTree& t) { EXPECT_EQ(linkText(t.path("dst/ln")), "elsewhere.txt"); }},
    {"an empty folder", [](TempTree& t) { t.folder("dst/ln"); },
     [](const TempTree& t) { EXPECT_TRUE(isFolder(t.path("dst/ln"))); }},
};

TEST(CopyFile, ANewLinkCopyNeverReplacesWhatStandsAtItsName) {
    for (const auto& occupant : kOccupants) {
        SCOPED_TRACE(occupant.what);
        TempTree t;
        t.file("real.txt", "x");
        t.link("src/ln", "../real.txt");
        occupant.make(t);
        const auto before = t.list("dst");

        const auto copied = copyFile(t.path("src/ln"), t.path("dst/ln"), Overwrite::No);

        ASSERT_FALSE(copied);
        EXPECT_EQ(copied.error().code, EEXIST);
        occupant.expectKept(t);
        // Nothing of the copy is left beside it, under any name.
        EXPECT_EQ(t.list("dst"), before);
    }
}

}  // namespace
}  // namespace morvex::platform
