// Qt 6.4's Wayland windows (6.4.2 here) can abort the process as they hide (wl_proxy_unref's
// assertion): the window drops its last frame callback (wl_surface.frame, the compositor's answer
// that the frame it drew is shown) while Qt's frame-event thread may be handling that answer, and
// both destroy it with no lock between them. So every window of the process, before it hides or
// goes, waits for that answer first, with the wait Qt's own buffer swap uses, and no longer than Qt
// itself waits for one before it counts the window as not shown.
// Upstream: the same assertion, put down to the same unlocked double destroy, is fcitx/fcitx5#668,
// whose fix went to Qt's review as qtwayland change 445585; no Qt bug report (QTBUG) found.
// The wait is a member of Qt's private window class, found by name in the library its Wayland
// plugin has loaded; only Qt 6.4's source has been read for it, so other versions go without.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPlatformSurfaceEvent>
#include <QVersionNumber>
#include <QWindow>
#include <dlfcn.h>
#include <qpa/qplatformwindow.h>

namespace mediaplayer {
namespace {

// bool QtWaylandClient::QWaylandWindow::waitForFrameSync(int timeout), called as the C++ ABI on
// Linux calls a member: the window first. True once no answer is awaited.
using WaitForFrameAnswer = bool (*)(void* waylandWindow, int timeoutMs);

constexpr int kAnswerPatienceMs = 100; // Qt's own frame callback timeout

WaitForFrameAnswer FindWait()
{
    const QVersionNumber qt = QLibraryInfo::version();
    const bool qt64 = qt.majorVersion() == 6 && qt.minorVersion() == 4;
    if (!qt64 || QGuiApplication::platformName() != QLatin1String("wayland"))
        return nullptr;
    // Loaded with the platform plugin, before this runs; NOLOAD never loads it anew. Kept open.
    void* library = dlopen("libQt6WaylandClient.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    return reinterpret_cast<WaitForFrameAnswer>(
        dlsym(library, "_ZN15QtWaylandClient14QWaylandWindow16waitForFrameSyncEi"));
}

class HideAfterFrameAnswer final : public QObject {
public:
    explicit HideAfterFrameAnswer(WaitForFrameAnswer wait) : QObject(QCoreApplication::instance()), wait_(wait) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::PlatformSurface && object->isWindowType()
            && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
                   == QPlatformSurfaceEvent::SurfaceCreated)
            connect(static_cast<QWindow*>(object), &QWindow::visibleChanged, this,
                    &HideAfterFrameAnswer::OnVisibleChanged, Qt::UniqueConnection);
        return false;
    }

private:
    // Comes before the platform window hides (also as the window goes: it is hidden first).
    void OnVisibleChanged(bool visible)
    {
        auto* window = qobject_cast<QWindow*>(sender());
        // A window the compositor has stopped answering is no longer exposed (Qt's timeout): it
        // would only make the wait run out.
        if (visible || !window || !window->handle() || !window->isExposed())
            return;
        // Qt's Wayland window has QObject as its first base: the same address as the window.
        auto* wayland = dynamic_cast<QObject*>(window->handle());
        if (wayland && wayland->inherits("QtWaylandClient::QWaylandWindow"))
            wait_(wayland, kAnswerPatienceMs);
    }

    WaitForFrameAnswer wait_;
};

void WaitForFrameAnswersBeforeHiding()
{
    if (const WaitForFrameAnswer wait = FindWait())
        QCoreApplication::instance()->installEventFilter(new HideAfterFrameAnswer(wait));
}

Q_COREAPP_STARTUP_FUNCTION(WaitForFrameAnswersBeforeHiding)

} // namespace
} // namespace mediaplayer
