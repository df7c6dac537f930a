#include "platform/mediaplayer/control/AccessibleFocus.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/control/AccessiblePlayer.h"
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <iterator>

namespace mediaplayer {
namespace {

void Send(QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); }

} // namespace

AccessibleFocus::AccessibleFocus(AccessiblePlayer& player, QWidget* area, QObject* inputTarget)
    : player_(player), area_(area), inputTarget_(inputTarget)
{
    area->installEventFilter(this);
    if (inputTarget && inputTarget != area)
        inputTarget->installEventFilter(this);
    // The window system's activation goes out on these signals' turn; ours after it.
    // Told again even where it was told last: the screen reader has followed the window system
    // meanwhile (a window activated, a full-screen window gone).
    const auto moved = [this] {
        told_ = nullptr;
        if (player_.Listened())
            TellSoon();
    };
    connect(qApp, &QGuiApplication::focusWindowChanged, this, moved);
    connect(qApp, &QApplication::focusChanged, this, moved);
}

bool AccessibleFocus::PlayerHasKeyboard() const
{
    if (!area_ || !area_->isVisible())
        return false;
    if (QWidget* focused = QApplication::focusWidget())
        return focused == area_ || area_->isAncestorOf(focused);
    const QWindow* window = QGuiApplication::focusWindow();
    return window && window == qobject_cast<QWindow*>(inputTarget_.data());
}

void AccessibleFocus::TellSoon()
{
    QTimer::singleShot(0, this, [this] { RunGuarded("telling where the keyboard is", [&] { Tell(); }); });
}

void AccessibleFocus::Tell()
{
    if (!player_.Listened())
        return;
    if (!PlayerHasKeyboard()) {
        control_.reset(); // back on the area when the keyboard comes back
        told_ = nullptr;
        return;
    }
    AccessibleArea* area = player_.Interface();
    QAccessibleInterface* now = control_ ? static_cast<QAccessibleInterface*>(area->Part(*control_)) : area;
    if (now == told_)
        return;
    QAccessible::State focused;
    focused.focused = true;
    if (told_)
        Send(QAccessibleStateChangeEvent(told_, focused));
    told_ = now;
    Send(QAccessibleStateChangeEvent(now, focused));
    Send(QAccessibleEvent(now, QAccessible::Focus));
}

bool AccessibleFocus::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyRelease)
        return key->isAutoRepeat() ? takenKeys_.contains(key->key()) : takenKeys_.erase(key->key()) > 0;
    if (!player_.Listened())
        return false;
    bool taken = false;
    RunGuarded("moving among the player's controls", [&] { taken = Key(key->key(), key->modifiers()); });
    if (taken)
        takenKeys_.insert(key->key());
    return taken;
}

bool AccessibleFocus::Key(int key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier)
        return false;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        Step(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    }
    if (!control_)
        return false;
    AccessiblePart* part = player_.Interface()->Part(*control_);
    switch (key) {
    case Qt::Key_Escape:
        control_.reset();
        Tell();
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!part->IsSlider())
            part->doAction(part->actionNames().value(0));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right:
    case Qt::Key_Up:
        if (!part->IsSlider())
            return false; // the engine's seeks
        part->doAction(key == Qt::Key_Right || key == Qt::Key_Up ? QAccessibleActionInterface::increaseAction()
                                                                 : QAccessibleActionInterface::decreaseAction());
        return true;
    default:
        return false;
    }
}

// Through the controls in their order, and from either end back to the area.
void AccessibleFocus::Step(bool forward)
{
    const auto first = std::begin(kControls), last = std::end(kControls) - 1;
    if (!control_)
        control_ = forward ? *first : *last;
    else if (*control_ == (forward ? *last : *first))
        control_.reset();
    else
        control_ = *(std::find(first, last + 1, *control_) + (forward ? 1 : -1));
    Tell();
}

} // namespace mediaplayer
