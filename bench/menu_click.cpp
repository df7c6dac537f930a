// Times the menu bar: clicks at a point of the screen through XTest and stops the clock when the X
// server maps the menu that opens (an override-redirect top-level window); Escape closes it again.
// Prints the milliseconds of each click on stdout.
// Usage: kavrel_menu_click X Y RUNS   (root coordinates, on $DISPLAY, best with no window manager)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/select.h>

namespace {

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The next map (or unmap) of an override-redirect top-level window; false after `timeoutMs`.
bool WaitFor(Display* display, int type, double timeoutMs)
{
    const double end = NowMs() + timeoutMs;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == type && type == MapNotify && event.xmap.override_redirect)
                return true;
            if (event.type == type && type == UnmapNotify)
                return true;
        }
        const double left = end - NowMs();
        if (left <= 0)
            return false;
        const int fd = ConnectionNumber(display);
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval wait{0, long(left * 1000) % 1000000};
        wait.tv_sec = long(left / 1000);
        select(fd + 1, &fds, nullptr, nullptr, &wait);
    }
}

void Pause(double ms)
{
    timespec t{time_t(ms / 1000), long(ms * 1e6) % 1000000000};
    nanosleep(&t, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s X Y RUNS\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), runs = std::atoi(argv[3]);
    Display* display = XOpenDisplay(nullptr);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "menu click: no X display with XTest\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    Pause(300);
    for (int run = 0; run < runs; ++run) {
        XSync(display, True); // drop what came before
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XFlush(display);
        const double start = NowMs();
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        if (!WaitFor(display, MapNotify, 5000)) {
            std::fprintf(stderr, "menu click: no menu opened within 5 s\n");
            return 1;
        }
        std::printf("%.2f\n", NowMs() - start);
        std::fflush(stdout);
        XTestFakeKeyEvent(display, escape, True, CurrentTime);
        XTestFakeKeyEvent(display, escape, False, CurrentTime);
        XFlush(display);
        WaitFor(display, UnmapNotify, 2000);
        Pause(250 + 37 * (run % 5)); // not in step with the film's frames
    }
    XCloseDisplay(display);
    return 0;
}
