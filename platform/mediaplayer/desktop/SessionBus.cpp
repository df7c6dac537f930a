#include "platform/mediaplayer/desktop/SessionBus.h"
#include "platform/mediaplayer/base/LogCategories.h"
#include "platform/mediaplayer/desktop/BusAnswers.h"
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace mediaplayer {
namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
// No transport of that name: libdbus refuses it without starting anything or printing a word.
constexpr std::string_view kNoBus = "disabled:";

// A bus answers a client's first words within a few milliseconds; one that has not after this is
// taken for none, though a busy machine may hold a daemon back that long.
constexpr std::chrono::milliseconds kFirstAnswer{3000};

// The same test libdbus makes of the user's bus socket: its path, where there is one.
std::optional<std::string> UserBusSocket()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return std::nullopt;
    struct stat status{};
    const std::string socket = std::string(runtime) + "/bus";
    if (lstat(socket.c_str(), &status) != 0 || status.st_uid != getuid() || !S_ISSOCK(status.st_mode))
        return std::nullopt;
    return socket;
}

// The session bus's address as libdbus finds it, or none.
std::optional<std::string> SessionBusAddress()
{
    const char* address = std::getenv(kAddressVariable);
    if (address && *address)
        return address != kNoBus ? std::optional<std::string>(address) : std::nullopt;
    if (const auto socket = UserBusSocket())
        return "unix:path=" + *socket;
    return std::nullopt;
}

bool SessionBusNamed()
{
    return SessionBusAddress().has_value();
}

} // namespace

void KeepToAnsweringSessionBus()
{
    const auto address = SessionBusAddress();
    if (address && AskBus(*address, kFirstAnswer) != BusAnswer::Silent)
        return;
    if (address)
        qCWarning(controlLog, "the session bus does not answer: no media controls, no screen reader");
    setenv(kAddressVariable, kNoBus.data(), 1);
}

std::optional<QDBusConnection> SessionBus()
{
    if (!SessionBusNamed())
        return std::nullopt;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    return bus;
}

} // namespace mediaplayer
