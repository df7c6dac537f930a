#include "platform/mediaplayer/control/AccessibleParts.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/control/AccessiblePlayer.h"
#include "platform/mediaplayer/control/AccessibleTexts.h"
#include <algorithm>
#include <cmath>

namespace mediaplayer {
namespace {

// The slider's range as the controller draws it; the engine itself goes up to 130.
constexpr double kLoudest = 100.0;

// Where the engine's controller (its bottom bar) draws its own controls. It scales with the
// picture's height: a row of buttons is 4.5 % of it; along the row, in rows from either end, play at
// the left, the position bar after the time, mute and full screen at the right. It draws no stop and
// no volume slider: stop goes above play, the volume over the time left, which a click only turns
// into the length.
constexpr double kRowShare = 0.045;

QRect PlaceInBar(AccessibleControl control, const QRect& picture)
{
    const double row = std::max(16.0, picture.height() * kRowShare);
    const auto span = [&](double fromLeft, double toLeft, int rowsUp) {
        const int bottom = picture.bottom() + 1 - int(std::lround(rowsUp * row));
        return QRect(QPoint(picture.left() + int(std::lround(fromLeft)), bottom - int(std::lround(row))),
                     QPoint(picture.left() + int(std::lround(toLeft)) - 1, bottom - 1));
    };
    const double width = picture.width();
    switch (control) {
    case AccessibleControl::PlayPause: return span(0, row, 0);
    case AccessibleControl::Stop: return span(0, row, 1);
    case AccessibleControl::Position: return span(7.4 * row, width - 12.6 * row, 0);
    case AccessibleControl::Volume: return span(width - 12.4 * row, width - 8.5 * row, 0);
    case AccessibleControl::Mute: return span(width - 2.45 * row, width - 1.45 * row, 0);
    case AccessibleControl::FullScreen: return span(width - 1.25 * row, width - 0.1 * row, 0);
    }
    return picture;
}

} // namespace

AccessibleArea::AccessibleArea(AccessiblePlayer& player, QWidget* area)
    : QAccessibleWidget(area, QAccessible::Grouping), player_(player)
{
    for (const AccessibleControl control : kControls) {
        parts_.push_back(new AccessiblePart(*this, control));
        ids_.push_back(QAccessible::registerAccessibleInterface(parts_.back()));
    }
    notice_ = new AccessibleNotice(*this);
    ids_.push_back(QAccessible::registerAccessibleInterface(notice_));
}

AccessibleArea::~AccessibleArea()
{
    player_.interface_ = nullptr;
    for (const QAccessible::Id id : ids_)
        QAccessible::deleteAccessibleInterface(id);
}

QString AccessibleArea::text(QAccessible::Text t) const
{
    return ReadGuarded("naming the player for assistive technologies", [&] {
        const Playback& playback = player_.Facts();
        switch (t) {
        case QAccessible::Name:
            return AccessibleAreaName(playback);
        case QAccessible::Description:
            return AccessibleAreaDescription(playback, player_.Failure());
        default:
            return QString();
        }
    });
}

QAccessibleInterface* AccessibleArea::child(int index) const
{
    if (index == int(parts_.size()))
        return notice_;
    return index >= 0 && index < int(parts_.size()) ? parts_[size_t(index)] : nullptr;
}

int AccessibleArea::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == notice_)
        return int(parts_.size());
    const auto found = std::find(parts_.begin(), parts_.end(), child);
    return found == parts_.end() ? -1 : int(found - parts_.begin());
}

QAccessible::State AccessibleArea::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = true;
    state.focused = player_.Focus().PlayerHasKeyboard() && !player_.Focus().Control();
    return state;
}

QAccessibleInterface* AccessibleArea::childAt(int x, int y) const
{
    for (AccessiblePart* part : parts_)
        if (part->rect().contains(x, y))
            return part;
    return nullptr;
}

QRect AccessiblePart::rect() const
{
    return ReadGuarded("placing a control for assistive technologies", [&] { return PlaceInBar(control_, area_.rect()); });
}

QString AccessiblePart::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description) {
        return ReadGuarded("describing a control for assistive technologies", [&] {
            return control_ == AccessibleControl::Position ? PositionText(area_.Player().Facts()) : QString();
        });
    }
    if (t != QAccessible::Name)
        return QString();
    switch (control_) {
    case AccessibleControl::PlayPause: return kPlayName;
    case AccessibleControl::Stop: return kStopName;
    case AccessibleControl::Position: return kPositionName;
    case AccessibleControl::Volume: return kVolumeName;
    case AccessibleControl::Mute: return kMuteName;
    case AccessibleControl::FullScreen: return kFullScreenName;
    }
    return QString();
}

QAccessible::Role AccessiblePart::role() const
{
    switch (control_) {
    case AccessibleControl::PlayPause:
    case AccessibleControl::Stop:
        return QAccessible::Button;
    case AccessibleControl::Position:
    case AccessibleControl::Volume:
        return QAccessible::Slider;
    case AccessibleControl::Mute:
    case AccessibleControl::FullScreen:
        return QAccessible::CheckBox;
    }
    return QAccessible::NoRole;
}

bool AccessiblePart::Checked() const
{
    const Playback& playback = area_.Player().Facts();
    switch (control_) {
    case AccessibleControl::PlayPause: return !playback.Stopped() && !playback.Paused();
    case AccessibleControl::Mute: return playback.Muted();
    case AccessibleControl::FullScreen: return playback.FullScreen();
    default: return false;
    }
}

QAccessible::State AccessiblePart::state() const
{
    const Playback& playback = area_.Player().Facts();
    QAccessible::State state;
    state.checkable = control_ == AccessibleControl::PlayPause || role() == QAccessible::CheckBox;
    state.checked = Checked();
    // Play plays a stopped file again; only with nothing loaded is there nothing to play.
    state.disabled = (control_ == AccessibleControl::Position && !playback.Seekable())
        || (control_ == AccessibleControl::PlayPause && !playback.Path())
        || (control_ == AccessibleControl::Stop && playback.Stopped());
    state.invisible = area_.state().invisible;
    state.focusable = true;
    state.focused = area_.Player().Focus().PlayerHasKeyboard() && area_.Player().Focus().Control() == control_;
    return state;
}

void* AccessiblePart::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::ValueInterface && IsSlider())
        return static_cast<QAccessibleValueInterface*>(this);
    return nullptr;
}

QStringList AccessiblePart::actionNames() const
{
    if (IsSlider())
        return {increaseAction(), decreaseAction()};
    return {state().checkable ? toggleAction() : pressAction()};
}

void AccessiblePart::doAction(const QString& name)
{
    RunGuarded("acting for an assistive technology", [&] {
        Playback& playback = area_.Player().Facts();
        if (IsSlider()) {
            const double step = minimumStepSize().toDouble();
            if (name == increaseAction() || name == decreaseAction())
                SetValue(currentValue().toDouble() + (name == increaseAction() ? step : -step));
            return;
        }
        if (!actionNames().contains(name))
            return;
        switch (control_) {
        case AccessibleControl::PlayPause: playback.TogglePause(); break;
        case AccessibleControl::Stop: playback.Stop(); break;
        case AccessibleControl::Mute: playback.SetMuted(!playback.Muted()); break;
        case AccessibleControl::FullScreen: playback.SetFullScreen(!playback.FullScreen()); break;
        default: break;
        }
    });
}

// The keys that do the same over the picture.
QStringList AccessiblePart::keyBindingsForAction(const QString&) const
{
    switch (control_) {
    case AccessibleControl::PlayPause: return {QStringLiteral("space")};
    case AccessibleControl::Stop: return {QStringLiteral("q")};
    case AccessibleControl::Mute: return {QStringLiteral("m")};
    case AccessibleControl::FullScreen: return {QStringLiteral("f")};
    default: return {};
    }
}

QVariant AccessiblePart::currentValue() const
{
    return ReadGuarded("reading a value for an assistive technology", [&]() -> QVariant {
        const Playback& playback = area_.Player().Facts();
        if (control_ == AccessibleControl::Position)
            return playback.Position().value_or(0.0);
        if (control_ == AccessibleControl::Volume)
            return std::min(playback.Volume(), kLoudest);
        return {};
    });
}

void AccessiblePart::setCurrentValue(const QVariant& value)
{
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (isNumber)
        RunGuarded("setting a value for an assistive technology", [&] { SetValue(number); });
}

void AccessiblePart::SetValue(double value)
{
    if (!std::isfinite(value))
        return;
    Playback& playback = area_.Player().Facts();
    if (control_ == AccessibleControl::Position)
        playback.SeekTo(value); // bounded to the file's length there
    else if (control_ == AccessibleControl::Volume)
        playback.SetVolume(std::clamp(value, 0.0, kLoudest));
}

QVariant AccessiblePart::maximumValue() const
{
    if (control_ == AccessibleControl::Position)
        return area_.Player().Facts().Duration().value_or(0.0);
    return IsSlider() ? QVariant(kLoudest) : QVariant();
}

// The engine's own steps: 5 seconds for the arrows, 2 for 9 and 0.
QVariant AccessiblePart::minimumStepSize() const
{
    if (control_ == AccessibleControl::Position)
        return 5.0;
    return IsSlider() ? QVariant(2.0) : QVariant();
}

QString AccessibleNotice::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? area_.Player().LastWords() : QString();
}

QAccessible::State AccessibleNotice::state() const
{
    QAccessible::State state;
    state.invisible = area_.state().invisible;
    return state;
}

} // namespace mediaplayer
