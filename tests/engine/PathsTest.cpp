#include <gtest/gtest.h>

#include "engine/platform/Paths.h"

namespace morvex::platform {
namespace {

struct NormaliseCase {
    const char* text;
    const char* base;
    const char* expected;
};

#ifdef _WIN32
// Drive roots keep their separator, "/" is read as "\", and a text without a drive or a
// leading separator goes on from the base.
const NormaliseCase kNormaliseCases[] = {
    {"C:\\Daten\\Bilder", "D:\\", "C:\\Daten\\Bilder"},
    {"C:\\Daten\\Bilder\\", "D:\\", "C:\\Daten\\Bilder"},
    {"C:/Daten//./Bilder/../Texte/", "D:\\", "C:\\Daten\\Texte"},
    {"c:\\", "D:\\x", "C:\\"},
    {"C:\\..", "D:\\x", "C:\\"},
    {"C:", "D:\\x", "C:\\"},
    {"C:Sub", "C:\\x", "C:\\x\\Sub"},
    {"\\Daten", "D:\\x", "D:\\Daten"},
    {"/", "D:\\x", "D:\\"},
    {"Sub", "C:\\u", "C:\\u\\Sub"},
    {"..\\v", "C:\\home\\u", "C:\\home\\v"},
    {"\\\\server\\share\\a\\", "C:\\", "\\\\server\\share\\a"},
    {"//server/share", "C:\\", "\\\\server\\share\\"},
};
#else
const NormaliseCase kNormaliseCases[] = {
    {"/home/u/Bilder", "/", "/home/u/Bilder"},
    {"/home/u/Bilder/", "/", "/home/u/Bilder"},
    {"/home//u/./Bilder/../Texte", "/", "/home/u/Texte"},
    {"/", "/x", "/"},
    {"//", "/x", "/"},
    {"/..", "/x", "/"},
    {"Sub", "/home/u", "/home/u/Sub"},
    {"../v", "/home/u", "/home/v"},
    {"C:\\x", "/home", "/home/C:\\x"},  // a Linux name may hold a backslash
};
#endif

TEST(Paths, NormaliseFolder) {
    for (const auto& c : kNormaliseCases) {
        EXPECT_EQ(normaliseFolder(c.text, c.base), c.expected) << c.text << " from " << c.base;
    }
}

#ifdef _WIN32
TEST(Paths, JoinIsPlainAlsoAtTheRoot) {
    EXPECT_EQ(joinPath("C:\\Daten", "a.txt"), "C:\\Daten\\a.txt");
    EXPECT_EQ(joinPath("C:\\", "a.txt"), "C:\\\\a.txt");
    // A subfolder's path, as a walk writes it, has one separator under the root too.
    EXPECT_EQ(subfolderPath("C:\\Daten", "sub"), "C:\\Daten\\sub");
    EXPECT_EQ(subfolderPath("C:\\", "sub"), "C:\\sub");
}

TEST(Paths, Parts) {
    EXPECT_EQ(fileNamePart("C:\\a\\b.txt"), "b.txt");
    EXPECT_EQ(fileNamePart("C:/a/b.txt"), "b.txt");
    EXPECT_EQ(folderPart("C:\\a\\b.txt"), "C:\\a");
    EXPECT_EQ(folderPart("C:\\b.txt"), "C:\\");
    EXPECT_EQ(folderPart("C:\\\\b.txt"), "C:\\");
    EXPECT_EQ(rootOf("C:\\a"), "C:\\");
    EXPECT_EQ(rootOf("\\\\server\\share\\a"), "\\\\server\\share\\");
    EXPECT_EQ(rootOf("a\\b"), "");
    EXPECT_TRUE(isRoot("C:\\"));
    EXPECT_TRUE(isRoot("\\\\server\\share\\"));
    EXPECT_FALSE(isRoot("C:"));
    EXPECT_FALSE(isRoot("C:\\a"));
}
#else
TEST(Paths, JoinIsPlainAlsoAtTheRoot) {
    EXPECT_EQ(joinPath("/home", "a.txt"), "/home/a.txt");
    EXPECT_EQ(joinPath("/", "a.txt"), "//a.txt");
    // A subfolder's path, as a walk writes it, has one separator under the root too.
    EXPECT_EQ(subfolderPath("/home", "sub"), "/home/sub");
    EXPECT_EQ(subfolderPath("/", "sub"), "/sub");
}

TEST(Paths, Parts) {
    EXPECT_EQ(fileNamePart("/a/b.txt"), "b.txt");
    EXPECT_EQ(fileNamePart("/a/C:\\b.txt"), "C:\\b.txt");
    EXPECT_EQ(folderPart("/a/b.txt"), "/a");
    EXPECT_EQ(folderPart("/b.txt"), "/");
    EXPECT_EQ(rootOf("/a"), "/");
    EXPECT_TRUE(isRoot("/"));
    EXPECT_FALSE(isRoot("/a"));
    EXPECT_FALSE(isRoot("C:\\"));
}
#endif

}  // namespace
}  // namespace morvex::platform
