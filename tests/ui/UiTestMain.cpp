#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "UiTest.h"
#include "ui/Application.h"

namespace uitest {

std::vector<Registered>& registry() {
    static std::vector<Registered> tests;
    return tests;
}

}  // namespace uitest

// ui_tests [TestClass [QtTest options...]]
int main(int argc, char* argv[]) {
    // No test may write its settings beside the test program.
    QTemporaryDir config;
    qputenv("MORVEX_CONFIG_DIR", QFile::encodeName(config.path()));
    // Qt keeps the file dialogs' state in its own settings, in a folder it fixes the first
    // time it is asked: one of this run, neither the user's nor a test's tree, which is gone
    // when Qt writes there at the end.
    QTemporaryDir qtConfig;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(qtConfig.path()));
    QApplication app(argc, argv);
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).sync();
    prepareApplication(app);
    QStringList args = app.arguments();
    const QString only = args.size() > 1 && !args[1].startsWith('-') ? args.takeAt(1) : QString();
    int failures = 0;
    bool ran = false;
    for (const auto& test : uitest::registry()) {
        if (!only.isEmpty() && test.name != only) continue;
        ran = true;
        auto object = test.make();
        failures += QTest::qExec(object.get(), args);
    }
    return ran ? failures : 1;
}
