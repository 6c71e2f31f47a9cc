// Windows: the paths the platform layer hands to the wide calls. Wine opens long paths even
// without the "\\?\" prefix, so the prefix is checked here, not by a system that refuses.

#include <gtest/gtest.h>

#include "engine/platform/Win32Support.h"

namespace morvex::platform::win32 {
namespace {

TEST(LongPath, EveryPathGetsThePrefixWithBackslashesOnly) {
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"C:\\Daten\\a.txt", L"\\\\?\\C:\\Daten\\a.txt"},
        {"C:\\", L"\\\\?\\C:\\"},
        {"C:\\\\a.txt", L"\\\\?\\C:\\a.txt"},  // joined at the root
        {"C:/Daten/a.txt", L"\\\\?\\C:\\Daten\\a.txt"},
        {"\\\\server\\share\\a.txt", L"\\\\?\\UNC\\server\\share\\a.txt"},
        {"\\\\?\\C:\\x", L"\\\\?\\C:\\x"},
        {"C:\\Bücher\\Übersicht.txt", L"\\\\?\\C:\\B\u00fccher\\\u00dcbersicht.txt"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(longPath(path), expected) << path;
}

TEST(FileTimes, FromAndToFileTime) {
    const FileTime cases[] = {{0, 0}, {1'700'000'001, 123'456'700}, {-1, 0}, {4'354'819'201, 0}};
    for (const auto& time : cases) {
        EXPECT_EQ(fromFileTime(toFileTime(time)), time) << time.seconds;
    }
    // 1601-01-01, where FILETIME begins.
    EXPECT_EQ(fromFileTime(FILETIME{0, 0}).seconds, -11'644'473'600);
}

TEST(Texts, Utf8AndUtf16RoundTrip) {
    const std::string text = "Bücher Ä € 𝄞";
    EXPECT_EQ(narrow(wide(text)), text);
    EXPECT_EQ(wide(text).size(), 13u);  // the clef is a surrogate pair
}

}  // namespace
}  // namespace morvex::platform::win32
