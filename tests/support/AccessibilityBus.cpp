/*
 * Starts the launcher as a child process, polls the session bus until its service name appears,
 * then sets the property over D-Bus in a blocking call. Each step that fails leaves its reason in
 * the failure text instead of throwing, so callers have to look at it after construction. The
 * destructor ends the launcher.
 */
#include "tests/support/AccessibilityBus.h"
#include "tests/support/EngineWait.h"
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace testmedia {
namespace {

constexpr const char* kLauncher = "/usr/libexec/at-spi-bus-launcher";

} // namespace

AccessibilityBus::AccessibilityBus()
{
    // Before the application: a connection of our own, dropped once the flag is set.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.startsWith("unix:")) {
        failure_ = "no private session bus";
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime_.path());
    launcher_.setProcessEnvironment(environment);
    launcher_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher_.start(kLauncher, {"--launch-immediately"});
    if (!launcher_.waitForStarted()) {
        failure_ = QString(kLauncher) + " does not start (at-spi2-core)";
        return;
    }
    {
        // The inner scope drops this handle before the disconnect below, since Qt keeps a named
        // connection open while any copy of it remains.
        QDBusConnection bus = QDBusConnection::connectToBus(address, "accessibility-switch");
        const auto registered = [&] { return bus.interface()->isServiceRegistered("org.a11y.Bus").value(); };
        // No event loop yet: the launcher is another process, so plain waits do.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        // Waiting on the process doubles as the 100 ms pause between polls and returns early if
        // the launcher exits. Running out of time is not reported here: the call below then fails
        // and supplies the message.
        while (!registered() && launcher_.state() == QProcess::Running && std::chrono::steady_clock::now() < deadline)
            launcher_.waitForFinished(100);
        QDBusMessage set = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                          "org.freedesktop.DBus.Properties", "Set");
        // Properties.Set takes a variant as its third argument; a bare bool would go out with the
        // wrong signature.
        set.setArguments({"org.a11y.Status", "ScreenReaderEnabled", QVariant::fromValue(QDBusVariant(true))});
        const QDBusMessage reply = bus.call(set, QDBus::Block, int(kPatience.count()));
        if (reply.type() != QDBusMessage::ReplyMessage)
            failure_ = "the accessibility bus is not switched on: " + reply.errorMessage();
    }
    QDBusConnection::disconnectFromBus("accessibility-switch");
}

AccessibilityBus::~AccessibilityBus()
{
    launcher_.terminate();
    launcher_.waitForFinished();
}

} // namespace testmedia
