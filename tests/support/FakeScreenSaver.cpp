#include "tests/support/FakeScreenSaver.h"
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <csignal>

namespace testmedia {

PrivateSessionBus::PrivateSessionBus(For use)
{
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(10000))
        return;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (use == For::ThisProcess)
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
}

void PrivateSessionBus::Stop() { kill(pid_t(daemon_.processId()), SIGSTOP); }
void PrivateSessionBus::Resume() { kill(pid_t(daemon_.processId()), SIGCONT); }

PrivateSessionBus::~PrivateSessionBus()
{
    Resume(); // a stopped daemon cannot end
    daemon_.terminate();
    daemon_.waitForFinished();
}

namespace {
const char* const kName = "org.freedesktop.ScreenSaver";
const char* const kConnection = "fake-screen-saver";
}

FakeScreenSaver::FakeScreenSaver(const QString& address)
{
    QDBusConnection bus = QDBusConnection::connectToBus(address, kConnection);
    registered_ = bus.isConnected() && bus.registerService(kName)
        && bus.registerObject("/org/freedesktop/ScreenSaver", this, QDBusConnection::ExportAllSlots);
    thread_.start();
    moveToThread(&thread_);
}

FakeScreenSaver::~FakeScreenSaver()
{
    QDBusConnection(kConnection).unregisterObject("/org/freedesktop/ScreenSaver");
    QDBusConnection::disconnectFromBus(kConnection);
    thread_.quit();
    thread_.wait();
}

int FakeScreenSaver::Active() const
{
    std::lock_guard lock(mutex_);
    return int(active_.size());
}

QStringList FakeScreenSaver::Calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

void FakeScreenSaver::Forget()
{
    std::lock_guard lock(mutex_);
    calls_.clear();
}

uint FakeScreenSaver::Inhibit(const QString&, const QString&)
{
    std::lock_guard lock(mutex_);
    calls_ << "Inhibit";
    active_.insert(next_);
    return next_++;
}

void FakeScreenSaver::UnInhibit(uint cookie)
{
    std::lock_guard lock(mutex_);
    calls_ << "UnInhibit";
    active_.erase(cookie);
}

} // namespace testmedia
