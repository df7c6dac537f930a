#pragma once
// The desktop's accessibility bus on this process's (private) session bus, switched on as a screen
// reader switches it on: at-spi-bus-launcher owns org.a11y.Bus, starts the accessibility bus and
// its registry, and ScreenReaderEnabled is set. Make it after the session bus and before the
// application: Qt's bridge asks as the application starts.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testmedia {

class AccessibilityBus {
public:
    AccessibilityBus();
    ~AccessibilityBus();
    // Empty when it is running and switched on; otherwise what went wrong.
    QString Failure() const { return failure_; }

private:
    QTemporaryDir runtime_; // where the bus's socket goes: never the desktop's own
    QProcess launcher_;
    QString failure_;
};

} // namespace testmedia
