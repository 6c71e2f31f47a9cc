// A listing read on the reader's thread is the listing a read of one's own gives, through
// the handle of the folder, and a reader whose read was never taken still ends with its
// owner.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/pass/ListingReader.h"
#include "support/TempTree.h"
#include "support/TestSystem.h"

namespace morvex::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ownRead(const std::string& folder) {
    ListingEntries entries;
    EXPECT_FALSE(listFolderEntries(folder, entries));
    return entries;
}

TEST(ListingReader, GivesTheListingOfTheFolderAsked) {
    TempTree t;
    t.file("a/Beta.txt");
    t.file("a/alpha.txt");
    t.folder("a/inner");
    t.file("b/[x]");
    t.folder("b/x");
    for (const unsigned threads : {0u, 1u}) {
        SCOPED_TRACE(threads);
        // The handles outlive the reader, which may still read one as it ends.
        auto a = platform::openFolder(t.path("a"));
        auto b = platform::openFolder(t.path("b"));
        ASSERT_TRUE(a && b);
        WorkPool pool;
        ListingReader reader(pool);
        pool.start(threads, {&reader});
        reader.start(*a);
        ListingRead readA = reader.take();
        EXPECT_FALSE(readA.error);
        EXPECT_EQ(std::vector<std::string>(readA.entries), ownRead(t.path("a")));

        // The blocks of a's entries take b's.
        reader.start(*b, std::move(readA.entries));
        const ListingRead readB = reader.take();
        EXPECT_EQ(std::vector<std::string>(readB.entries), ownRead(t.path("b")));

        // Read through the handle: the folder's path no longer leads to it.
        if (kOpenFoldersMove) {
            fs::rename(t.path("b"), t.path("moved"));
            reader.start(*b);
            EXPECT_EQ(std::vector<std::string>(reader.take().entries), ownRead(t.path("moved")));
            fs::rename(t.path("moved"), t.path("b"));
        }

        reader.start(*a);  // never taken: the pool still ends
        pool.end();
    }
}

}  // namespace
}  // namespace morvex::test
