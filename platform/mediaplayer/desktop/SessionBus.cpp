#include "platform/mediaplayer/desktop/SessionBus.h"
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace mediaplayer {
namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
// No transport of that name: libdbus refuses it without starting anything or printing a word.
constexpr std::string_view kNoBus = "disabled:";

// The same test libdbus makes of the user's bus socket.
bool UserBusSocketExists()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return false;
    struct stat status{};
    const std::string socket = std::string(runtime) + "/bus";
    return lstat(socket.c_str(), &status) == 0 && status.st_uid == getuid() && S_ISSOCK(status.st_mode);
}

bool SessionBusNamed()
{
    const char* address = std::getenv(kAddressVariable);
    if (address && *address)
        return address != kNoBus;
    return UserBusSocketExists();
}

} // namespace

void KeepSessionBusFromAutostarting()
{
    if (!SessionBusNamed())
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
