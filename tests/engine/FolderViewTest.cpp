/*
 * Checks the order of listing entries, the listing of one folder, and the view that chooses which
 * folder that is. View and listing work as a pair: setDirectory(), navigate() and reread() on the
 * view refill the listing, which then notifies its subscribers. Nothing is read before show(), so
 * ShownView calls it first and then sets its counter to zero; from there the counter shows what
 * the test itself caused. A folder's entry stands in brackets, while the view's display lines
 * carry the name without them. What needs links, FIFOs or permission bits is left out on Windows.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "engine/MorvexError.h"
#include "engine/listing/FolderView.h"
#include "engine/listing/ListingOrder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "support/TempTree.h"
#include "support/TestSystem.h"
#include "words/PassWords.h"

namespace morvex {
namespace {

using test::TempTree;
using Strings = std::vector<std::string>;

// The root the temporary folders live under ("/", "C:\"), and the listing entry of the
// first folder on the way from it to them.
std::string rootOf(const TempTree& t) {
    return std::string(platform::rootOf(t.root()));
}
std::string firstFolderEntry(const TempTree& t) {
    // With the root "/" and a tree at "/tmp/x", what lies below is "tmp/x" and the entry "[tmp]".
    // Without a further separator find() gives npos, and substr() takes the whole rest.
    const std::string_view below = std::string_view(t.root()).substr(rootOf(t).size());
    std::string entry(1, '[');
    entry.append(below.substr(0, below.find(platform::kSeparator))).push_back(']');
    return entry;
}

// A view with its listing, shown, counting change notifications.
struct ShownView {
    // Subscribing comes before show(), so the first fill is counted too and then wiped by the
    // reset. The subscriber holds this object's address, so a ShownView must stay where it was
    // built.
    explicit ShownView(const std::string& start) : view(listing, start) {
        listing.subscribe([this] { ++notifications; });
        listing.show();
        notifications = 0;
    }
    // Must be declared before the view, which is constructed with it: members are built in the
    // order of their declaration.
    FolderListing listing;
    FolderView view;
    int notifications = 0;
};

TEST(ListingOrder, IgnoresLetterCaseThenBytes) {
    EXPECT_TRUE(listingLess("A.txt", "b.txt"));
    EXPECT_TRUE(listingLess("a.txt", "B.txt"));
    // "B" is 0x42 and "b" 0x62, so the capital comes first once the letters are otherwise equal.
    EXPECT_TRUE(listingLess("Brief.doc", "brief.doc"));  // a tie in case is broken by bytes
    EXPECT_FALSE(listingLess("brief.doc", "Brief.doc"));
    EXPECT_TRUE(listingLess("ab", "abc"));
}

// A folder's name ends at its closing bracket: "[cfg]" before "[cfg2]" and "[.]" before
// "[..]". Files whose names hold brackets still sort in one total order with them.
TEST(ListingOrder, FolderNamesCompareInsideTheirBrackets) {
    // By plain bytes "[cfg2]" would come before "[cfg]", since "2" is 0x32 and "]" 0x5D. "[a!]"
    // precedes "[A5]" because case is ignored and "!" is less than "5".
    const Strings sorted{"[.]", "[..]", "[a]", "[a!]", "[A5]", "[a5", "[cfg]", "[cfg2]", "[cfg]x"};
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (std::size_t j = 0; j < sorted.size(); ++j) {
            // Every pair is tried both ways, and each name against itself, which must give false:
            // std::sort needs such a strict order.
            EXPECT_EQ(listingLess(sorted[i], sorted[j]), i < j) << sorted[i] << " " << sorted[j];
        }
    }
}

TEST(FolderListing, EntriesAreSortedWithBracketedFolders) {
    TempTree t;
    t.file("b.txt");
    t.file("A.txt");
    t.folder("Alt");
    ShownView v(t.root());
    // Folders aren't grouped apart: "[" is 0x5B, before the small letters that capitals are
    // compared as, so "[Alt]" comes before "A.txt".
    EXPECT_EQ(v.listing.entries(), (Strings{"[.]", "[..]", "[Alt]", "A.txt", "b.txt"}));
}

#ifndef _WIN32
// Linux: no entry is hidden, and a backup that skipped dot-files would lose data.
TEST(FolderListing, DotFilesAreListedLikeAnyOther) {
    TempTree t;
    t.file("b.txt");
    t.file(".hidden");
    t.folder(".git");
    ShownView v(t.root());
    // The dot is 0x2E, less than "[", so a dot-file comes even before "[.]".
    EXPECT_EQ(v.listing.entries(), (Strings{".hidden", "[.]", "[..]", "[.git]", "b.txt"}));
    EXPECT_EQ(v.view.displayLines().back().text, ".git");
}
#endif

TEST(FolderListing, EmptyFolderHasDotEntries) {
    TempTree t;
    t.folder("empty");
    ShownView empty(t.path("empty"));
    EXPECT_EQ(empty.listing.entries(), (Strings{"[.]", "[..]"}));
}

#ifndef _WIN32
// Linux only: Windows has no FIFOs, and Wine can't make symbolic links.
TEST(FolderListing, NoFifoIsListed) {
    TempTree t;
    t.fifo("pipes/p");
    ShownView pipes(t.path("pipes"));
    EXPECT_EQ(pipes.listing.entries(), (Strings{"[.]", "[..]"}));
}

TEST(FolderListing, LinksAreListedAsPlainEntries) {
    TempTree t;
    t.folder("real");
    t.link("toreal", "real");
    ShownView v(t.root());
    // The link leads to a folder but has no brackets: the listing goes by the entry itself, not by
    // what it points to.
    EXPECT_EQ(v.listing.entries(), (Strings{"[.]", "[..]", "[real]", "toreal"}));
}
#endif

TEST(FolderListing, RootHasNoDotEntries) {
    TempTree t;
    ShownView root(rootOf(t));
    const auto& entries = root.listing.entries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "[.]"), 0);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "[..]"), 0);
    // What else the real root holds depends on the machine, so only the one entry known to be
    // there is looked for.
    EXPECT_NE(std::find(entries.begin(), entries.end(), firstFolderEntry(t)), entries.end());
}

TEST(FolderListing, ReadingPastTheEndNamesTheIndex) {
    TempTree t;
    ShownView v(t.root());
    EXPECT_EQ(v.listing.entry(1), "[..]");
    try {
        // The empty tree lists "[.]" and "[..]", so 2 is the first index past the end. If nothing
        // is thrown, FAIL() ends the test.
        v.listing.entry(2);
        FAIL();
    } catch (const MorvexError& e) {
        EXPECT_EQ(errorMessage(e), "Listenindex überschreitet das Maximum (2)");
    }
}

TEST(FolderListing, ReadsNothingUntilShown) {
    TempTree t;
    t.file("a");
    FolderListing listing;
    int notifications = 0;
    // Subscribed before the view exists, so a notification sent while it is being built would be
    // counted as well.
    listing.subscribe([&] { ++notifications; });
    FolderView view(listing, t.root());
    EXPECT_EQ(listing.count(), 0u);
    EXPECT_EQ(notifications, 0);
    listing.show();
    EXPECT_EQ(listing.entries(), (Strings{"[.]", "[..]", "a"}));
    EXPECT_EQ(notifications, 1);
}

TEST(FolderView, EmptyTextAndSameFolderChangeNothing) {
    TempTree t;
    ShownView v(t.root());
    EXPECT_FALSE(v.view.setDirectory(""));
    // The result tells whether the folder could be entered, not whether anything changed: the
    // current folder gives true without a new read, empty text gives false.
    EXPECT_TRUE(v.view.setDirectory(t.root()));
    EXPECT_TRUE(v.view.setDirectory(t.root() + "/"));
    EXPECT_EQ(v.view.directory(), t.root());
    EXPECT_EQ(v.notifications, 0);
}

TEST(FolderView, FolderThatCannotBeEnteredLeavesEverythingAsItWas) {
    TempTree t;
    t.file("a");
    t.file("plain.txt");
    ShownView v(t.root());
    // A copy, since the listing's own entries would change along with a wrong refill and the
    // comparison would prove nothing.
    const Strings before = v.listing.entries();
    EXPECT_FALSE(v.view.setDirectory(t.path("missing")));
    EXPECT_FALSE(v.view.setDirectory(t.path("plain.txt")));
    EXPECT_EQ(v.view.directory(), t.root());
    EXPECT_EQ(v.listing.entries(), before);
    EXPECT_EQ(v.notifications, 0);
}

TEST(FolderView, TrailingSeparatorIsDroppedAndRootKeepsIt) {
    TempTree t;
    t.folder("sub");
    ShownView v(t.root());
    EXPECT_TRUE(v.view.setDirectory(t.path("sub") + "/"));
    EXPECT_EQ(v.view.directory(), t.path("sub"));
    EXPECT_EQ(v.listing.folder(), t.path("sub"));
    EXPECT_EQ(v.notifications, 1);
    // The root's separator is the whole of its name on Linux; dropping it like the one after "sub"
    // would leave an empty path.
    EXPECT_TRUE(v.view.setDirectory(rootOf(t)));
    EXPECT_EQ(v.view.directory(), rootOf(t));
}

#ifndef _WIN32
// Linux only: Wine makes no links, and Windows has no permission bits.

// ".." leaves the folder the text so far really is, as entering the folder does: after a
// link that is the link's target, never the folder that holds the link.
TEST(FolderView, DotDotAfterALinkLeavesTheLinksTarget) {
    TempTree t;
    t.folder("a/b");
    t.folder("elsewhere/deep");
    t.folder("elsewhere/b");
    t.link("a/link", t.path("elsewhere/deep"));
    // Leaving a link's target gives a path with its links resolved. The temporary folder may
    // itself lie below a link, so the expected text has to be resolved too.
    const std::string elsewhere = *platform::realPath(t.path("elsewhere"));
    struct Case {
        std::string text;
        std::string expected;
    };
    // "a/link/../b" goes to elsewhere/deep, up to elsewhere, then into its b. Cancelling "link/.."
    // as text would give a/b, which exists as well, so the mistake would show as a wrong folder
    // and not as a failure. Without "..", the link stays in the path as typed.
    const Case cases[] = {
        {t.path("a/link/../b"), elsewhere + "/b"},
        {"link/../b", elsewhere + "/b"},
        {t.path("a/link/./../b/"), elsewhere + "/b"},
        {t.path("a/link"), t.path("a/link")},
        {t.path("a//b/."), t.path("a/b")},
        {"/..", "/"},
    };
    for (const auto& c : cases) {
        // Each case gets a new view that starts in a, which the relative "link/../b" depends on.
        ShownView v(t.path("a"));
        EXPECT_TRUE(v.view.setDirectory(c.text)) << c.text;
        EXPECT_EQ(v.view.directory(), c.expected) << c.text;
    }
    ShownView v(t.path("a"));
    // Cancelling "missing/.." as text would lead to the existing a/b, but a folder that can't be
    // entered can't be left either.
    EXPECT_FALSE(v.view.setDirectory(t.path("a/missing/../b")));
    EXPECT_EQ(v.view.directory(), t.path("a"));
}

TEST(FolderListing, AFolderThatCantBeReadIsAnErrorNotAnEmptyListing) {
    if (auto why = test::whyPermissionsCantBeTested(); !why.empty()) GTEST_SKIP() << why;
    TempTree t;
    t.file("closed/in.txt");
    t.setMode("closed", 0311);  // may be entered, not listed
    ShownView v(t.root());
    ASSERT_TRUE(v.view.setDirectory(t.path("closed")));
    ASSERT_TRUE(v.listing.readError().has_value());
    EXPECT_EQ(v.listing.readError()->code, EACCES);
    EXPECT_TRUE(v.listing.entries().empty());
    // A failed read notifies as well, so that subscribers drop the old entries.
    EXPECT_EQ(v.notifications, 1);
    // The view's lines end at the folder, with the reason beside them.
    ASSERT_TRUE(v.view.readError().has_value());
    EXPECT_EQ(v.view.readError()->code, EACCES);
    EXPECT_EQ(v.view.displayLines().back().kind, DisplayLine::Kind::Current);
    t.setMode("closed", 0755);
    v.view.reread();
    EXPECT_FALSE(v.listing.readError().has_value());
    EXPECT_FALSE(v.view.readError().has_value());
    EXPECT_EQ(v.listing.entries(), (Strings{"[.]", "[..]", "in.txt"}));
}
#endif

TEST(FolderView, ListingIsRefilledBeforeSetDirectoryReturns) {
    TempTree t;
    t.file("sub/x.txt");
    ShownView v(t.root());
    Strings seen;
    // Takes its copy at the moment of the notification: a listing that notified before it was
    // filled would leave "[..]" and x.txt out of it.
    v.listing.subscribe([&] { seen = v.listing.entries(); });
    v.view.setDirectory(t.path("sub"));
    EXPECT_EQ(seen, (Strings{"[.]", "[..]", "x.txt"}));
}

TEST(FolderView, RereadShowsNewFilesAndNotifies) {
    TempTree t;
    ShownView v(t.root());
    t.file("late.txt");
    v.view.reread();
    EXPECT_EQ(v.listing.entries(), (Strings{"[.]", "[..]", "late.txt"}));
    EXPECT_EQ(v.notifications, 1);
}

TEST(FolderView, RereadListsWhatTheFolderHoldsNowAndNothingOfBefore) {
    // A re-read fills the listing's own list again: none of the entries read before may stay.
    const struct {
        Strings before;
        Strings removed;
        Strings added;
        Strings expected;
    } cases[] = {
        {{"a", "b", "c"}, {"a", "b", "c"}, {}, {"[.]", "[..]"}},
        {{"a", "b", "c"}, {"b"}, {}, {"[.]", "[..]", "a", "c"}},
        {{"a"}, {}, {"b", "sub/x", "c"}, {"[.]", "[..]", "[sub]", "a", "b", "c"}},
        {{"x", "y"}, {"x", "y"}, {"z"}, {"[.]", "[..]", "z"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.before));
        TempTree t;
        for (const auto& name : c.before) t.file(name);
        ShownView v(t.root());
        // The changes come after the view has read the folder, so its list is out of date until
        // reread().
        for (const auto& name : c.removed) ASSERT_TRUE(std::filesystem::remove(t.path(name)));
        for (const auto& name : c.added) t.file(name);
        v.view.reread();
        EXPECT_EQ(v.listing.entries(), c.expected);
    }
}

TEST(FolderView, DisplayLinesFromRootDownThenSortedSubfolders) {
    TempTree t;
    t.folder("b/Zeta");
    t.folder("b/alpha");
    t.folder("b/Mitte");
    t.file("b/file.txt");
    ShownView v(t.path("b"));
    const auto& lines = v.view.displayLines();
    Strings texts;
    for (const auto& l : lines) texts.push_back(l.text);
    // For "/tmp/x" there are 2 separators and 3 lines: "/", "tmp" and "x". That is steps + 1; the
    // folder b makes it steps + 2, and its three subfolders follow. The file in b gets no line.
    const auto steps = std::count(t.root().begin(), t.root().end(), platform::kSeparator);
    ASSERT_EQ(lines.size(), static_cast<size_t>(steps + 2 + 3));
    EXPECT_EQ(lines.front().kind, DisplayLine::Kind::Root);
    EXPECT_EQ(texts.front(), rootOf(t));
    EXPECT_EQ(lines[v.view.currentLine()].text, "b");
    EXPECT_EQ(lines[v.view.currentLine()].folder, t.path("b"));
    // Letter case is ignored here too; by bytes "alpha" would come last.
    EXPECT_EQ(Strings(texts.end() - 3, texts.end()), (Strings{"alpha", "Mitte", "Zeta"}));
    EXPECT_EQ(lines.back().folder, t.path("b/Zeta"));
}

TEST(FolderView, NavigationByDisplayLine) {
    TempTree t;
    t.folder("a/sub");
    ShownView v(t.path("a"));
    v.view.navigate(v.view.displayLines().size() - 1);  // the subfolder line
    EXPECT_EQ(v.view.directory(), t.path("a/sub"));
    v.view.navigate(v.view.currentLine());  // the current folder line: no change
    // Still the one notification from entering a/sub.
    EXPECT_EQ(v.notifications, 1);
    v.view.navigate(0);  // the root line
    EXPECT_EQ(v.view.directory(), rootOf(t));
    // At the root a single line is both the root and the current folder, and Current wins over
    // Root.
    EXPECT_EQ(v.view.displayLines().front().kind, DisplayLine::Kind::Current);
    const auto& entries = v.listing.entries();
    EXPECT_NE(std::find(entries.begin(), entries.end(), firstFolderEntry(t)), entries.end());
}

}  // namespace
}  // namespace morvex
