#pragma once
// The UI test program runs every test class registered here, or the one named on its
// command line, so that CTest can run each class as a test of its own.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace uitest {

struct Registered {
    QString name;
    std::function<std::unique_ptr<QObject>()> make;
};

std::vector<Registered>& registry();

template <class Test>
bool add(const char* name) {
    registry().push_back({name, [] { return std::make_unique<Test>(); }});
    return true;
}

}  // namespace uitest
