// Reading the four-part version that a program file carries.

#include <QTest>

#include "UiTest.h"
#include "support/TempTree.h"
#include "ui/FileVersion.h"

// Puts version markers into byte strings, writes each to a temporary file and checks what
// readFileVersion makes of it. The version passed in is filled beforehand, so an untouched result
// can be told from one that was read. A valid marker replaces all four parts; a missing, damaged
// or shortened one, or an absent file, leaves them alone. The metatype declarations let both types
// travel through the data columns.
Q_DECLARE_METATYPE(FileVersion)
Q_DECLARE_METATYPE(std::string)

namespace {

std::string bytesOf(const VersionMarker& marker) {
    return std::string(reinterpret_cast<const char*>(marker.data()), marker.size());
}

}  // namespace

class FileVersionTest : public QObject {
    Q_OBJECT

private slots:
    void markerInAFile_data() {
        const FileVersion untouched{9, 9, 9, 9};
        const std::string marker = bytesOf(makeVersionMarker({1, 4, 2, 13}));
        std::string damaged = marker;
        // Flips one bit in the first byte after the magic, so the magic is still found but the
        // marker no longer checks out.
        damaged[kVersionMagic.size()] ^= 1;
        QTest::addColumn<std::string>("contents");
        QTest::addColumn<FileVersion>("expected");
        // The literal is split because \x takes every hex digit that follows, and the E would be
        // read as part of the number.
        QTest::newRow("marker among other bytes") << "\x7f"
                                                     "ELF...." +
                                                         marker + "tail"
                                                  << FileVersion{1, 4, 2, 13};
        QTest::newRow("parts above 32767")
            << bytesOf(makeVersionMarker({2, 0, 65535, 40000})) << FileVersion{2, 0, 65535, 40000};
        // The search must go on after a magic that no valid marker follows.
        QTest::newRow("magic alone, then the real marker")
            << std::string(kVersionMagic) + "junkjunkjunk" + marker << FileVersion{1, 4, 2, 13};
        QTest::newRow("no marker") << std::string("plain text") << untouched;
        QTest::newRow("check value wrong") << damaged << untouched;
        QTest::newRow("cut short") << marker.substr(0, marker.size() - 1) << untouched;
        QTest::newRow("empty file") << std::string() << untouched;
    }
    void markerInAFile() {
        QFETCH(std::string, contents);
        QFETCH(FileVersion, expected);
        morvex::test::TempTree tree;
        FileVersion version{9, 9, 9, 9};
        readFileVersion(tree.file("prog", contents), version);
        QCOMPARE(version, expected);
    }

    void missingFileLeavesTheVersion() {
        FileVersion version{3, 2, 1, 0};
        readFileVersion("/nonexistent/morvex", version);
        QCOMPARE(version, (FileVersion{3, 2, 1, 0}));
        readFileVersion("no-such-program-beside-the-tests", version);
        QCOMPARE(version, (FileVersion{3, 2, 1, 0}));
    }
};

static const bool registered = uitest::add<FileVersionTest>("FileVersionTest");

#include "FileVersionTest.moc"
