#include <QApplication>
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
    QApplication app(argc, argv);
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
