/*
 * Drives a Workspace over a temporary folder and checks which source entries its filtered listing
 * keeps under the exception masks. Showing the workspace or changing the source directory refills
 * the source listing and rebuilds the filtered one, after which subscribers are called. A
 * malformed mask comes out of those same calls as a MaskError and leaves the filtered listing
 * empty. Masks and the filter switch have to be set before the show or rebuild that is to use
 * them.
 */
#include <gtest/gtest.h>

#include "engine/Workspace.h"
#include "engine/filter/FilteredListing.h"
#include "engine/filter/Mask.h"
#include "support/ErrorMessage.h"
#include "support/TempTree.h"
#include "words/PassWords.h"

namespace morvex {
namespace {

using test::TempTree;
using Strings = std::vector<std::string>;

// A source folder with files, a subfolder and dot entries, and a workspace on it whose
// filtered listing counts its rebuilds.
struct Filtered {
    explicit Filtered(const Strings& masks) : workspace(tree.root()) {
        tree.file("a.tmp");
        tree.file("B.txt");
        tree.file("c.TMP");
        tree.file("README");
        tree.file("sub/inner.tmp");
        tree.file("sub/keep.txt");
        workspace.exceptions() = masks;
        // The callback holds this, so a Filtered must stay where it was built. Subscribing before
        // the first show lets the count start with that show.
        workspace.filtered().subscribe([this] { ++rebuilds; });
    }
    Strings entries() { return workspace.filtered().entries(); }
    // Declared before workspace, whose constructor call already needs tree.root().
    TempTree tree;
    Workspace workspace;
    int rebuilds = 0;
};

// Masks are compared with the entry as listed, brackets included: "*.*" also removes "[.]" and
// "[..]" but keeps "[sub]", and "[[]*" removes every bracketed entry, since "[[]" is a set holding
// just "[". An empty mask removes nothing here.
TEST(FilteredListing, KeepsTheSourceOrderWithoutMatchingEntries) {
    const struct {
        Strings masks;
        Strings entries;
    } cases[] = {
        {{}, {"[.]", "[..]", "[sub]", "a.tmp", "B.txt", "c.TMP", "README"}},
        {{"*.tmp"}, {"[.]", "[..]", "[sub]", "B.txt", "README"}},
        {{"*.*"}, {"[sub]", "README"}},
        {{"*"}, {}},
        {{"", "[[]*", "[[]*", "b*"}, {"a.tmp", "c.TMP", "README"}},
        {{"[[].]", "[[]..]", "[[]SUB]"}, {"a.tmp", "B.txt", "c.TMP", "README"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.masks));
        Filtered f(c.masks);
        f.workspace.show();
        EXPECT_EQ(f.entries(), c.entries);
        EXPECT_EQ(f.rebuilds, 1);
    }
}

TEST(FilteredListing, IsRebuiltBeforeTheSourceViewHasMoved) {
    Filtered f({"*.tmp"});
    f.workspace.show();
    ASSERT_TRUE(f.workspace.sourceView().setDirectory(f.tree.path("sub")));
    EXPECT_EQ(f.entries(), (Strings{"[.]", "[..]", "keep.txt"}));
    // One rebuild from show and one from the move.
    EXPECT_EQ(f.rebuilds, 2);
}

// "*" already matches each entry, yet the masks behind it are still tested. The first malformed
// one, "[]", is reported and "[abc" is not. Subscribers are told of a failed rebuild too, so the
// count still rises.
TEST(FilteredListing, MalformedMaskBehindAMatchAllFailsEveryRebuildOnce) {
    Filtered f({"*", "[]", "[abc"});
    EXPECT_EQ(test::errorMessageOf<MaskError>([&] { f.workspace.show(); }),
              "'[]' ist eine ungültige Maske für (2)");
    EXPECT_EQ(f.entries(), Strings{});
    EXPECT_EQ(f.rebuilds, 1);
    // The move itself has happened; only the filtered listing stays empty.
    EXPECT_EQ(test::errorMessageOf<MaskError>(
                  [&] { f.workspace.sourceView().setDirectory(f.tree.path("sub")); }),
              "'[]' ist eine ungültige Maske für (2)");
    EXPECT_EQ(f.workspace.sourceView().directory(), f.tree.path("sub"));
    // These are "[.]", "[..]", "inner.tmp" and "keep.txt".
    EXPECT_EQ(f.workspace.sourceListing().count(), 4u);
    EXPECT_EQ(f.entries(), Strings{});
    EXPECT_EQ(f.rebuilds, 2);
}

TEST(FilteredListing, SwitchOffTakesEveryEntryAndTestsNoMask) {
    Filtered f({"[]", "*"});
    // Has to come before show, which would otherwise throw because of "[]".
    f.workspace.filtered().setFilterOn(false);
    f.workspace.show();
    EXPECT_EQ(f.entries(), f.workspace.sourceListing().entries());
    f.workspace.filtered().setFilterOn(true);
    // Switching the filter on does not throw by itself; the masks are tested in the rebuild that
    // follows.
    EXPECT_EQ(test::errorMessageOf<MaskError>([&] { f.workspace.filtered().rebuild(); }),
              "'[]' ist eine ungültige Maske für (2)");
    EXPECT_EQ(f.entries(), Strings{});
}

// Masks are tested against entries, so without entries even "[]" goes unnoticed; subscribers are
// still called.
TEST(FilteredListing, EmptySourceListingTestsNoMask) {
    const FolderListing neverShown;
    const ExceptionList masks{"[]"};
    FilteredListing filtered(neverShown, masks);
    int rebuilds = 0;
    filtered.subscribe([&] { ++rebuilds; });
    filtered.rebuild();
    EXPECT_EQ(filtered.count(), 0u);
    EXPECT_EQ(rebuilds, 1);
}

TEST(FilteredListing, matchesNoExceptionTestsTheSourceEntryAtAPositionFromOne) {
    Filtered f({"*.tmp", "[[].]"});
    f.workspace.show();
    const FilteredListing& filtered = f.workspace.filtered();
    // Source: [.] [..] [sub] a.tmp B.txt c.TMP README
    EXPECT_FALSE(filtered.matchesNoException(1));
    EXPECT_TRUE(filtered.matchesNoException(2));
    EXPECT_TRUE(filtered.matchesNoException(3));
    EXPECT_FALSE(filtered.matchesNoException(4));
    EXPECT_TRUE(filtered.matchesNoException(7));
    // The number in the message is the position less one: 8 gives 7 and 0 gives -1.
    for (auto [position, message] : {std::pair{8, "Listenindex überschreitet das Maximum (7)"},
                                     std::pair{0, "Listenindex überschreitet das Maximum (-1)"}}) {
        try {
            (void)filtered.matchesNoException(static_cast<std::size_t>(position));
            ADD_FAILURE() << position;
        } catch (const MorvexError& e) {
            EXPECT_EQ(errorMessage(e), message);
        }
    }
}

// The switch only affects rebuilding: with the filter off, show succeeds, but matchesNoException
// still tests the masks and reports "[!]" although "*" has matched.
TEST(FilteredListing, matchesNoExceptionTestsEveryMaskAfterAMatch) {
    Filtered f({"*", "[!]"});
    f.workspace.filtered().setFilterOn(false);
    f.workspace.show();
    EXPECT_EQ(test::errorMessageOf<MaskError>(
                  [&] { (void)f.workspace.filtered().matchesNoException(1); }),
              "'[!]' ist eine ungültige Maske für (3)");
}

TEST(FilteredListing, ReadingPastTheEndNamesTheIndex) {
    Filtered f({"*"});
    f.workspace.show();
    try {
        // "*" has removed all entries, so even index 0 is past the end. Here indices count from 0,
        // unlike the positions of matchesNoException.
        f.workspace.filtered().entry(0);
        FAIL();
    } catch (const MorvexError& e) {
        EXPECT_EQ(errorMessage(e), "Listenindex überschreitet das Maximum (0)");
    }
}

}  // namespace
}  // namespace morvex
