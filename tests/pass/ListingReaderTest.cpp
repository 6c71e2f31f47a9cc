// A listing read on the reader's thread is the listing a read of one's own gives, also for a
// folder that can't be read; only the last folder asked for is given, and a reader whose
// read was never taken still ends with its owner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pass/ListingReader.h"
#include "support/TempTree.h"

namespace morvex::test {
namespace {

std::vector<std::string> ownRead(const std::string& folder) {
    ListingEntries entries;
    EXPECT_FALSE(listFolderEntries(folder, entries));
    return entries;
}

TEST(ListingReader, GivesTheListingOfTheLastFolderAskedFor) {
    TempTree t;
    t.file("a/Beta.txt");
    t.file("a/alpha.txt");
    t.folder("a/inner");
    t.file("b/[x]");
    t.folder("b/x");
    for (const unsigned threads : {0u, 1u}) {
        SCOPED_TRACE(threads);
        ListingReader reader(threads);
        reader.start(t.path("a"));
        FolderRead a = reader.take();
        EXPECT_EQ(a.folder, t.path("a"));
        EXPECT_FALSE(a.error);
        EXPECT_EQ(std::vector<std::string>(a.entries), ownRead(t.path("a")));

        // The blocks of a's entries take b's; a read asked for and replaced is dropped.
        reader.start(t.path("a"));
        reader.start(t.path("b"), std::move(a.entries));
        const FolderRead b = reader.take();
        EXPECT_EQ(b.folder, t.path("b"));
        EXPECT_EQ(std::vector<std::string>(b.entries), ownRead(t.path("b")));

        reader.start(t.path("missing"));
        const FolderRead missing = reader.take();
        EXPECT_TRUE(missing.error);
        EXPECT_TRUE(missing.entries.empty());

        reader.start(t.path("a"));  // never taken: the reader still ends
    }
}

}  // namespace
}  // namespace morvex::test
