// Times a player's open from outside, the same way for every player: takes a picture of an area of
// the screen once it holds still, acts, and reads the area again and again (MIT-SHM) until it
// changes: more than a speck of pixels differ from the picture. Where another window stood over the
// area as the picture was taken (Kavrel's Open dialog, which goes as Return is pressed), a picture
// taken before it came is given too, and a pixel counts as changed only where it differs from both. Prints
// "sent=MS seen=MS ms=MS" (CLOCK_MONOTONIC milliseconds; ms = seen - sent).
// Usage: kavrel_first_pixel X Y W H save FILE                          the picture into FILE
//        kavrel_first_pixel X Y W H [--before FILE] key KEYSYM         the key pressed through XTest
//        kavrel_first_pixel X Y W H [--before FILE] ipc SOCKET JSON    JSON written to a Unix socket
//        kavrel_first_pixel ipc SOCKET JSON                            only that, nothing timed; prints
//                                                                      the player's answer
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ctime>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kChannelStep = 32;    // a change of a pixel: a channel moved by more than this
constexpr int kSpeck = 64;          // a change of the area: more pixels changed than this
constexpr double kPatienceMs = 10000;
constexpr double kStillMs = 50;     // holding still: no more than a speck changes for this long
constexpr double kSettleMs = 2000;  // or, for what keeps moving (a blinking cursor), this long at most

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

[[noreturn]] void Die(const char* why)
{
    std::fprintf(stderr, "first pixel: %s\n", why);
    std::exit(1);
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

using Picture = std::basic_string<uint32_t>;

// The socket stays open until the change is seen: a player may drop a command whose sender has gone.
int SendToSocket(const char* path, const std::string& json)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || std::strlen(path) >= sizeof address.sun_path)
        Die("cannot make a socket");
    std::strcpy(address.sun_path, path);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        Die("cannot reach the player's socket");
    const std::string line = json + "\n";
    if (write(fd, line.data(), line.size()) != ssize_t(line.size()))
        Die("cannot write to the player's socket");
    return fd;
}

class AreaReader {
public:
    AreaReader(Display* display, Rect area) : display_(display), area_(area)
    {
        if (!XShmQueryExtension(display))
            Die("the X server has no MIT-SHM");
        const int screen = DefaultScreen(display);
        image_ = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                 nullptr, &shm_, area.w, area.h);
        if (!image_ || image_->bits_per_pixel != 32)
            Die("the screen is not 32 bits a pixel");
        shm_.shmid = shmget(IPC_PRIVATE, size_t(image_->bytes_per_line) * area.h, IPC_CREAT | 0600);
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        if (shm_.shmid < 0 || !XShmAttach(display, &shm_))
            Die("cannot share memory with the X server");
        XSync(display, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr); // gone once both let go
    }

    // The area as it is now, one 32-bit pixel each, rows of `Stride()` pixels.
    const uint32_t* Read()
    {
        if (!XShmGetImage(display_, DefaultRootWindow(display_), image_, area_.x, area_.y, AllPlanes))
            Die("cannot read the screen");
        return reinterpret_cast<const uint32_t*>(image_->data);
    }
    int Stride() const { return image_->bytes_per_line / 4; }

private:
    Display* display_;
    Rect area_;
    XShmSegmentInfo shm_{};
    XImage* image_ = nullptr;
};

bool Differs(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = int((a >> shift) & 0xff) - int((b >> shift) & 0xff);
        if (d > kChannelStep || d < -kChannelStep)
            return true;
    }
    return false;
}

// Pixels of `now` that differ from `picture` and from `also`, counted to one past a speck.
int ChangedPixels(const uint32_t* now, const Picture& picture, const Picture& also)
{
    int changed = 0;
    for (size_t i = 0; i < picture.size() && changed <= kSpeck; ++i)
        changed += Differs(now[i], picture[i]) && Differs(now[i], also[i]);
    return changed;
}

// The area once it holds still: a window still being painted as the picture is taken (a dialog
// just shown) would otherwise be the change looked for, at once.
Picture StillPicture(AreaReader& reader, size_t pixels)
{
    Picture last(reader.Read(), pixels);
    const double start = NowMs();
    double stillSince = start;
    while (NowMs() - stillSince < kStillMs && NowMs() - start < kSettleMs) {
        const timespec pause{0, 5000000};
        nanosleep(&pause, nullptr);
        const uint32_t* now = reader.Read();
        if (ChangedPixels(now, last, last) > kSpeck)
            stillSince = NowMs();
        last.assign(now, pixels);
    }
    return last;
}

} // namespace

int main(int argc, char** argv)
{
    std::string first = argc > 1 ? argv[1] : "";
    if (argc == 4 && first == "ipc") {
        const int fd = SendToSocket(argv[2], argv[3]);
        // Events come on the socket too; the answer is the line with the outcome.
        std::string received;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            received.append(buffer, size_t(n));
            for (size_t end; (end = received.find('\n')) != std::string::npos; received.erase(0, end + 1))
                if (received.compare(0, end, "{\"event\"", 0, 9) != 0) {
                    std::printf("%s\n", received.substr(0, end).c_str());
                    return 0;
                }
        }
        return 0; // the player has gone (quit)
    }
    if (argc < 7)
        Die("usage: kavrel_first_pixel X Y W H save FILE | [--before FILE] key KEYSYM | [--before FILE] ipc SOCKET JSON");
    const Rect area{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    int next = 5;
    const char* beforeFile = nullptr;
    if (std::string(argv[next]) == "--before" && argc >= next + 3) {
        beforeFile = argv[next + 1];
        next += 2;
    }
    const std::string action = argv[next];
    if (!((action == "save" && argc == next + 2) || (action == "key" && argc == next + 2)
          || (action == "ipc" && argc == next + 3)))
        Die("the action is save FILE, key KEYSYM or ipc SOCKET JSON");

    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor))
        Die("no X display with XTest");
    AreaReader reader(display, area);
    const int stride = reader.Stride();
    const size_t pixels = size_t(stride) * area.h;
    const Picture picture = StillPicture(reader, pixels);
    if (action == "save") {
        std::ofstream out(argv[next + 1], std::ios::binary);
        if (!out.write(reinterpret_cast<const char*>(picture.data()), std::streamsize(pixels * 4)))
            Die("cannot write the picture");
        return 0;
    }
    Picture before = picture;
    if (beforeFile) {
        std::ifstream in(beforeFile, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(before.data()), std::streamsize(pixels * 4)))
            Die("cannot read the picture taken before");
    }

    KeyCode key = 0;
    if (action == "key" && !(key = XKeysymToKeycode(display, XStringToKeysym(argv[next + 1]))))
        Die("no such key");
    int socket = -1;
    const double sent = NowMs();
    if (key) {
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XFlush(display);
    } else {
        socket = SendToSocket(argv[next + 1], argv[next + 2]);
    }
    for (;;) {
        const uint32_t* now = reader.Read();
        const double seen = NowMs();
        if (ChangedPixels(now, picture, before) > kSpeck) {
            std::printf("sent=%.3f seen=%.3f ms=%.1f\n", sent, seen, seen - sent);
            break;
        }
        if (seen - sent > kPatienceMs)
            Die("the area did not change");
        const timespec pause{0, 1000000}; // the X server draws both players too
        nanosleep(&pause, nullptr);
    }
    if (socket >= 0)
        close(socket);
    XCloseDisplay(display);
    return 0;
}
