#include "platform/mediaplayer/input/KeyNames.h"

namespace mediaplayer {
namespace {

struct Named {
    int qtKey;
    const char* name;
};

constexpr Named kSpecialKeys[] = {
    {Qt::Key_Space, "SPACE"}, {Qt::Key_Return, "ENTER"}, {Qt::Key_Enter, "KP_ENTER"},
    {Qt::Key_Escape, "ESC"}, {Qt::Key_Backspace, "BS"}, {Qt::Key_Tab, "TAB"}, {Qt::Key_Backtab, "TAB"},
    {Qt::Key_Delete, "DEL"}, {Qt::Key_Insert, "INS"}, {Qt::Key_Home, "HOME"}, {Qt::Key_End, "END"},
    {Qt::Key_PageUp, "PGUP"}, {Qt::Key_PageDown, "PGDWN"}, {Qt::Key_Left, "LEFT"}, {Qt::Key_Right, "RIGHT"},
    {Qt::Key_Up, "UP"}, {Qt::Key_Down, "DOWN"}, {Qt::Key_Print, "PRINT"}, {Qt::Key_NumberSign, "SHARP"},
    {Qt::Key_MediaPlay, "PLAY"}, {Qt::Key_MediaPause, "PAUSE"}, {Qt::Key_MediaTogglePlayPause, "PLAYPAUSE"},
    {Qt::Key_MediaStop, "STOP"}, {Qt::Key_MediaNext, "NEXT"}, {Qt::Key_MediaPrevious, "PREV"},
    {Qt::Key_VolumeUp, "VOLUME_UP"}, {Qt::Key_VolumeDown, "VOLUME_DOWN"}, {Qt::Key_VolumeMute, "MUTE"},
};

std::string Prefix(Qt::KeyboardModifiers modifiers, bool withShift)
{
    std::string prefix;
    if (modifiers & Qt::ControlModifier) prefix += "Ctrl+";
    if (modifiers & Qt::AltModifier) prefix += "Alt+";
    if (modifiers & Qt::MetaModifier) prefix += "Meta+";
    if (withShift && (modifiers & Qt::ShiftModifier)) prefix += "Shift+";
    return prefix;
}

} // namespace

std::string EngineKeyName(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    modifiers &= ~Qt::KeypadModifier;
    for (const Named& k : kSpecialKeys)
        if (k.qtKey == qtKey)
            return Prefix(modifiers, true) + k.name;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return Prefix(modifiers, true) + "F" + std::to_string(qtKey - Qt::Key_F1 + 1);
    // Letters carry Shift as their case, as the engine expects ("A", "Ctrl+A").
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        const char base = (modifiers & Qt::ShiftModifier) ? 'A' : 'a';
        return Prefix(modifiers, false) + char(base + (qtKey - Qt::Key_A));
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9 && !(modifiers & Qt::ShiftModifier))
        return Prefix(modifiers, false) + char('0' + (qtKey - Qt::Key_0));
    // Other printable keys: the character typed already reflects Shift.
    if (text.size() >= 1 && text.at(0).isPrint())
        return Prefix(modifiers, false) + text.toStdString();
    return {};
}

std::string EngineButtonName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return "MBTN_LEFT";
    case Qt::RightButton: return "MBTN_RIGHT";
    case Qt::MiddleButton: return "MBTN_MID";
    case Qt::BackButton: return "MBTN_BACK";
    case Qt::ForwardButton: return "MBTN_FORWARD";
    default: return {};
    }
}

std::string EngineDoubleClickName(Qt::MouseButton button)
{
    const bool named = button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
    return named ? EngineButtonName(button) + "_DBL" : std::string();
}

std::string EngineWheelName(QPoint angleDelta, Qt::KeyboardModifiers modifiers)
{
    const char* name = angleDelta.y() > 0 ? "WHEEL_UP"
        : angleDelta.y() < 0              ? "WHEEL_DOWN"
        : angleDelta.x() > 0              ? "WHEEL_LEFT"
        : angleDelta.x() < 0              ? "WHEEL_RIGHT"
                                          : nullptr;
    return name ? Prefix(modifiers, true) + name : std::string();
}

} // namespace mediaplayer
