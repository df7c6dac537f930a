#pragma once
// Input to the player's video as the window system delivers it. The video is a QWindow on the
// OpenGL path and a QWidget on the software path, and QTest takes each by its own type.
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testmedia {

// Calls `onWindow` or `onWidget`, whichever the video `target` is.
template <class WindowAction, class WidgetAction>
void DeliverToVideo(QObject* target, WindowAction onWindow, WidgetAction onWidget)
{
    if (auto* window = qobject_cast<QWindow*>(target))
        onWindow(window);
    else
        onWidget(qobject_cast<QWidget*>(target));
}

// A key pressed and released over the video.
inline void PressKey(QObject* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    DeliverToVideo(target, [&](QWindow* w) { QTest::keyClick(w, key, modifiers); },
                   [&](QWidget* w) { QTest::keyClick(w, key, modifiers); });
}

} // namespace testmedia
