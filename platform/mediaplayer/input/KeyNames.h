#pragma once
// Qt keys and buttons in the engine's key-name language ("Ctrl+LEFT", "a", "MBTN_LEFT").
#include <QPoint>
#include <QString>
#include <Qt>
#include <string>

namespace mediaplayer {

// Empty when the engine has no name for the key (lone modifiers, dead keys).
std::string EngineKeyName(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// Empty for buttons the engine does not know. Plain names, so a release always matches its press.
std::string EngineButtonName(Qt::MouseButton button);
// "MBTN_LEFT_DBL" and friends; empty for buttons whose double clicks the engine has no name for.
std::string EngineDoubleClickName(Qt::MouseButton button);

// "WHEEL_UP" and friends for a wheel turn; empty for no movement.
std::string EngineWheelName(QPoint angleDelta, Qt::KeyboardModifiers modifiers);

} // namespace mediaplayer
