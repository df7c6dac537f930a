#include "platform/mediaplayer/desktop/BusAnswers.h"
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace mediaplayer {
namespace {

using Clock = std::chrono::steady_clock;
// How often a daemon that has not answered yet is looked at (stopped or not).
constexpr std::chrono::milliseconds kLook{50};

// The socket of the first address in the list, as libdbus tries it first: unix:path=… or
// unix:abstract=…, its value with %xx escapes. Nothing for any other transport.
std::optional<sockaddr_un> LocalSocket(std::string_view addresses)
{
    const std::string_view address = addresses.substr(0, addresses.find(';'));
    constexpr std::string_view kUnix = "unix:";
    if (!address.starts_with(kUnix))
        return std::nullopt;
    std::string_view keys = address.substr(kUnix.size());
    while (!keys.empty()) {
        const std::string_view pair = keys.substr(0, keys.find(','));
        keys.remove_prefix(std::min(keys.size(), pair.size() + 1));
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = pair.substr(0, equals);
        if (key != "path" && key != "abstract")
            continue;
        std::string value;
        for (std::size_t i = equals + 1; i < pair.size(); ++i) {
            if (pair[i] != '%') {
                value += pair[i];
                continue;
            }
            unsigned byte = 0;
            const char* digits = pair.data() + i + 1;
            if (i + 2 >= pair.size() || std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2)
                return std::nullopt;
            value += char(byte);
            i += 2;
        }
        sockaddr_un socket{};
        socket.sun_family = AF_UNIX;
        const std::size_t offset = key == "abstract" ? 1 : 0; // an abstract name starts with NUL
        if (value.empty() || value.size() + offset >= sizeof(socket.sun_path))
            return std::nullopt;
        std::memcpy(socket.sun_path + offset, value.data(), value.size());
        return socket;
    }
    return std::nullopt;
}

socklen_t Length(const sockaddr_un& socket)
{
    const bool abstract = socket.sun_path[0] == '\0';
    const std::size_t name = abstract ? 1 + std::strlen(socket.sun_path + 1) : std::strlen(socket.sun_path) + 1;
    return socklen_t(offsetof(sockaddr_un, sun_path) + name);
}

void Align(std::string& message, std::size_t to)
{
    message.resize((message.size() + to - 1) / to * to, '\0');
}

void AppendUint32(std::string& message, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        message += char((value >> (8 * i)) & 0xff);
}

// The bus's Hello, little-endian, serial 1, no body.
std::string Hello()
{
    std::string message{'l', 1, 0, 1};
    AppendUint32(message, 0); // body length
    AppendUint32(message, 1); // serial
    AppendUint32(message, 0); // header fields' length, set below
    const auto field = [&](char code, char type, std::string_view value) {
        Align(message, 8);
        message += {code, 1, type, '\0'};
        Align(message, 4);
        AppendUint32(message, std::uint32_t(value.size()));
        message += value;
        message += '\0';
    };
    field(1, 'o', "/org/freedesktop/DBus");
    field(2, 's', "org.freedesktop.DBus");
    field(3, 's', "Hello");
    field(6, 's', "org.freedesktop.DBus");
    const std::uint32_t fields = std::uint32_t(message.size() - 16);
    for (int i = 0; i < 4; ++i)
        message[12 + i] = char((fields >> (8 * i)) & 0xff);
    Align(message, 8);
    return message;
}

// A process stopped by a signal or a debugger answers nothing until it is resumed.
bool Stopped(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const auto end = line.rfind(')'); // past the command's name, which may hold anything
    return end != std::string::npos && end + 2 < line.size() && (line[end + 2] == 'T' || line[end + 2] == 't');
}

class Conversation {
public:
    Conversation(int socket, Clock::time_point deadline) : socket_(socket), deadline_(deadline)
    {
        ucred peer{};
        socklen_t length = sizeof peer;
        if (getsockopt(socket_, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0)
            daemon_ = peer.pid;
    }

    // False when the daemon is silent: the deadline passed, or it is stopped.
    bool WaitFor(short events)
    {
        for (;;) {
            if (daemon_ > 0 && Stopped(daemon_))
                return false;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd ready{socket_, events, 0};
            const int result = poll(&ready, 1, int(std::min(left, kLook).count()));
            if (result > 0)
                return true;
            if (result < 0 && errno != EINTR)
                return true; // the next read or write tells what went wrong
        }
    }

    bool Send(std::string_view bytes)
    {
        while (!bytes.empty()) {
            if (!WaitFor(POLLOUT))
                return false;
            const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            bytes.remove_prefix(std::size_t(std::max<ssize_t>(sent, 0)));
        }
        return true;
    }

    // Appends what comes until `enough` holds of it; false when silent or closed first.
    template <class Enough> bool Receive(std::string& into, Enough enough)
    {
        while (!enough(into)) {
            if (!WaitFor(POLLIN))
                return false;
            char buffer[256];
            const ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
                return false;
            into.append(buffer, std::size_t(std::max<ssize_t>(got, 0)));
        }
        return true;
    }

    bool Silent() const { return Clock::now() >= deadline_ || (daemon_ > 0 && Stopped(daemon_)); }

private:
    int socket_;
    Clock::time_point deadline_;
    pid_t daemon_ = 0;
};

BusAnswer Converse(int socket, const sockaddr_un& address, Clock::time_point deadline)
{
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), Length(address)) != 0 && errno != EINPROGRESS
        && errno != EAGAIN)
        return BusAnswer::Unjudged; // nothing listens there
    Conversation bus(socket, deadline);
    // EXTERNAL: the kernel tells the daemon who we are; the name given is the user id in hex digits.
    std::string user;
    for (const char digit : std::to_string(getuid()))
        user += "3" + std::string(1, digit);
    std::string accepted, reply;
    const auto line = [](const std::string& text) { return text.find("\r\n") != std::string::npos; };
    const auto header = [](const std::string& text) { return text.size() >= 16; }; // any message's fixed part
    const bool answered = bus.Send(std::string(1, '\0') + "AUTH EXTERNAL " + user + "\r\n")
        && bus.Receive(accepted, line) && accepted.starts_with("OK ") && bus.Send("BEGIN\r\n" + Hello())
        && bus.Receive(reply, header);
    if (answered)
        return BusAnswer::Answers;
    return bus.Silent() ? BusAnswer::Silent : BusAnswer::Unjudged;
}

} // namespace

BusAnswer AskBus(std::string_view address, std::chrono::milliseconds bound)
{
    const auto socketAddress = LocalSocket(address);
    if (!socketAddress)
        return BusAnswer::Unjudged;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return BusAnswer::Unjudged;
    const BusAnswer answer = Converse(socket, *socketAddress, Clock::now() + bound);
    close(socket);
    return answer;
}

} // namespace mediaplayer
