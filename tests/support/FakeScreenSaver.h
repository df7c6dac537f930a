#pragma once
// A private session bus for one test process, and a stand-in for the desktop's screen saver service
// on it (org.freedesktop.ScreenSaver), answering from a thread of its own so that a caller on the
// GUI thread may wait for it.
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <cstdint>
#include <mutex>
#include <set>

namespace testmedia {

// Starts a bus daemon and, for ThisProcess, points this process's session bus at it. Make that one
// before the application: Qt connects to the session bus as it starts.
class PrivateSessionBus {
public:
    enum class For { ThisProcess, Children };
    explicit PrivateSessionBus(For use = For::ThisProcess);
    ~PrivateSessionBus();
    QString Address() const { return address_; } // empty when no daemon could be started
    // The daemon stopped (SIGSTOP: it answers nothing, as a hung one) and resumed.
    void Stop();
    void Resume();

private:
    QProcess daemon_;
    QString address_;
};

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    // Owns the service's name on the bus at `address`; false from Registered() when it cannot.
    explicit FakeScreenSaver(const QString& address);
    ~FakeScreenSaver() override;
    bool Registered() const { return registered_; }

    // The inhibitions in force, and every call received so far ("Inhibit", "UnInhibit").
    int Active() const;
    QStringList Calls() const;
    void Forget(); // clears the call log

public slots: // Qt's own type names: D-Bus signatures are found by them
    uint Inhibit(const QString& application, const QString& reason);
    void UnInhibit(uint cookie);

private:
    QThread thread_;
    bool registered_ = false;
    mutable std::mutex mutex_;
    std::set<std::uint32_t> active_;
    QStringList calls_;
    std::uint32_t next_ = 1;
};

} // namespace testmedia
