#include "platform/mediaplayer/input/InputForwarder.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/engine/Engine.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include "platform/mediaplayer/input/KeyNames.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace mediaplayer {
namespace {

qreal DevicePixelRatio(QObject* watched)
{
    if (auto* window = qobject_cast<QWindow*>(watched))
        return window->devicePixelRatio();
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget->devicePixelRatioF();
    return 1.0;
}

} // namespace

InputForwarder::InputForwarder(Engine& engine, QObject* target) : QObject(target), engine_(engine)
{
    target->installEventFilter(this);
}

bool InputForwarder::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    RunGuarded("passing input to the engine", [&] { handled = Forward(watched, event); });
    return handled;
}

void InputForwarder::Key(const char* action, const std::string& name)
{
    engine_.Post({action, name.c_str()});
}

bool InputForwarder::Forward(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        // The engine works in device pixels.
        const QPointF pos = static_cast<QMouseEvent*>(event)->position() * DevicePixelRatio(watched);
        const std::string x = std::to_string(std::lround(pos.x()));
        const std::string y = std::to_string(std::lround(pos.y()));
        engine_.Post({command::kMouse, x.c_str(), y.c_str()});
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // After the second press, told apart by the desktop's event times.
        const std::string name = EngineDoubleClickName(static_cast<QMouseEvent*>(event)->button());
        if (!name.empty())
            Key(command::kKeyPress, name);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const std::string name = EngineButtonName(mouse->button());
        if (name.empty())
            return false;
        Key(event->type() == QEvent::MouseButtonRelease ? command::kKeyUp : command::kKeyDown, name);
        return true;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const std::string name = EngineWheelName(wheel->angleDelta(), wheel->modifiers());
        if (!name.empty())
            Key(command::kKeyPress, name);
        return true;
    }
    case QEvent::Leave:
        Key(command::kKeyPress, "MOUSE_LEAVE");
        return false;
    case QEvent::KeyPress: {
        // Each press, the desktop's own repeats included, goes over whole: the engine never holds
        // a key itself, so a release that reaches it late (a busy GUI thread) cannot make it
        // repeat the key's action, and a held key repeats at the desktop's rate.
        auto* key = static_cast<QKeyEvent*>(event);
        const std::string name = EngineKeyName(key->key(), key->modifiers(), key->text());
        if (name.empty())
            return false;
        forwardedKeys_.insert(key->key());
        Key(command::kKeyPress, name);
        return true;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            return forwardedKeys_.contains(key->key());
        return forwardedKeys_.erase(key->key()) > 0;
    }
    default:
        return false;
    }
}

} // namespace mediaplayer
