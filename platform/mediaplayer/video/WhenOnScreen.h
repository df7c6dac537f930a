#pragma once
// Runs work once a widget has first been painted, that is once its window is on the screen, or
// after a delay at the latest (a window started minimized paints nothing until restored).
#include <QObject>
#include <QWidget>
#include <chrono>
#include <functional>

namespace mediaplayer {

// The pending work belongs to `context` and is dropped with it.
void WhenOnScreen(QWidget* widget, QObject* context, std::chrono::milliseconds latest, std::function<void()> work);

} // namespace mediaplayer
