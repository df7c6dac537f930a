/*
 * Makes the accessible interface for a player's video widget when Qt's factory asks for one, and
 * turns the playback's facts into accessibility events. Each player enters itself in a list, which
 * the factory searches by widget. Facts come in through the playback's watch and go out as events
 * on the area or one of its controls, provided the interface exists and accessibility is active. A
 * one-second timer announces the position and is started or stopped again whenever one of its
 * conditions may have changed.
 */
#include "platform/mediaplayer/control/AccessiblePlayer.h"
#include "platform/mediaplayer/control/AccessibleParts.h"
#include "platform/mediaplayer/engine/NoThrow.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace mediaplayer {
namespace {

// The players with an area, for Qt's factory, which is handed no context. GUI thread only.
std::vector<AccessiblePlayer*>& Players()
{
    static std::vector<AccessiblePlayer*> players;
    return players;
}

void Send(QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); }

// A state event names the flags that have changed, not their new values. `mark` therefore sets a
// flag to true even when a control has just become unchecked or enabled, and the listener reads
// the new value from the part's state().
void SendState(AccessiblePart* part, void (*mark)(QAccessible::State&))
{
    QAccessible::State changed;
    mark(changed);
    Send(QAccessibleStateChangeEvent(part, changed));
}

void Checked(QAccessible::State& state) { state.checked = true; }
void Disabled(QAccessible::State& state) { state.disabled = true; }

} // namespace

AccessiblePlayer::AccessiblePlayer(Playback& playback, QWidget* area) : playback_(playback), area_(area)
{
    // The factory serves the whole process, so the static's one-time initialisation installs it
    // with the first player only.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&AccessiblePlayer::MakeInterface);
        return true;
    }();
    Players().push_back(this);
    QAccessible::installActivationObserver(this);
    clock_.setInterval(std::chrono::seconds(1));
    // The connection ends with clock_, a member, so the captured `this` cannot be used by a later
    // tick.
    QObject::connect(&clock_, &QTimer::timeout, [this] { RunGuarded("announcing the position", [&] { AnnouncePosition(); }); });
    playback_.Watch([this](Playback::Fact fact) { Changed(fact); });
}

AccessiblePlayer::~AccessiblePlayer()
{
    QAccessible::removeActivationObserver(this);
    std::erase(Players(), this);
    // Null if Qt never asked for the interface. Qt's registry owns it, so it is deleted through
    // its id, not directly.
    if (interface_)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(interface_));
}

QAccessibleInterface* AccessiblePlayer::MakeInterface(const QString&, QObject* object)
{
    for (AccessiblePlayer* player : Players()) {
        // Without the test of `object`, a null one would match a player whose widget is gone, as
        // its QPointer is null too.
        if (object && player->area_ == object) {
            player->interface_ = new AccessibleArea(*player, player->area_);
            // The timer cannot run while interface_ is null, so a file already playing gets its
            // announcements from here.
            player->ClockPosition();
            return player->interface_;
        }
    }
    // Null leaves the object to Qt's other factories and its built-in interfaces.
    return nullptr;
}

void AccessiblePlayer::accessibilityActiveChanged(bool)
{
    RunGuarded("following assistive technologies", [&] { ClockPosition(); });
}

void AccessiblePlayer::ShowFailure(const std::string& reason)
{
    // Kept even when nothing can be announced, so Failure() still gives it later.
    failure_ = reason;
    AnnounceArea();
}

// Nothing is worked out while no one listens, nor for an area no one has asked about.
void AccessiblePlayer::Changed(Playback::Fact fact)
{
    // Comes before the return below because the timer may have to be stopped as well as started;
    // ClockPosition tests the same conditions itself.
    if (fact == Playback::Fact::Idle || fact == Playback::Fact::File || fact == Playback::Fact::Stopped)
        ClockPosition();
    if (!interface_ || !QAccessible::isActive())
        return;
    switch (fact) {
    case Playback::Fact::Paused:
    case Playback::Fact::Stopped:
    case Playback::Fact::Idle:
    case Playback::Fact::File:
    case Playback::Fact::Title:
        AnnounceArea();
        break;
    case Playback::Fact::Seekable:
        SendState(interface_->Part(AccessibleControl::Position), Disabled);
        break;
    case Playback::Fact::Volume: {
        AccessiblePart* volume = interface_->Part(AccessibleControl::Volume);
        Send(QAccessibleValueChangeEvent(volume, volume->currentValue()));
        break;
    }
    case Playback::Fact::Muted:
        SendState(interface_->Part(AccessibleControl::Mute), Checked);
        break;
    case Playback::Fact::FullScreen:
        SendState(interface_->Part(AccessibleControl::FullScreen), Checked);
        break;
    case Playback::Fact::Duration:
    case Playback::Fact::Seeked:
    case Playback::Fact::Speed:
    case Playback::Fact::Cover:
    case Playback::Fact::Tags:
        break; // the position's clock tells of the position; tags and cover are not read out
    }
}

void AccessiblePlayer::AnnounceArea()
{
    // Tested here too, as ShowFailure calls in without passing through Changed.
    if (!interface_ || !QAccessible::isActive())
        return;
    Send(QAccessibleEvent(interface_, QAccessible::NameChanged));
    Send(QAccessibleEvent(interface_, QAccessible::DescriptionChanged));
    SendState(interface_->Part(AccessibleControl::PlayPause), Checked);
    SendState(interface_->Part(AccessibleControl::PlayPause), Disabled);
    SendState(interface_->Part(AccessibleControl::Stop), Disabled);
}

void AccessiblePlayer::ClockPosition()
{
    // A pause does not stop the timer: the second stays the same, so AnnouncePosition sends
    // nothing. A running timer is not started again, since that would put off its next tick.
    const bool wanted = interface_ && QAccessible::isActive() && !playback_.Stopped();
    if (wanted && !clock_.isActive())
        clock_.start();
    else if (!wanted)
        clock_.stop();
}

// Once a second at most, and only when the whole second has moved.
void AccessiblePlayer::AnnouncePosition()
{
    if (!interface_)
        return;
    AccessiblePart* position = interface_->Part(AccessibleControl::Position);
    const double seconds = position->currentValue().toDouble();
    const auto second = std::llround(std::floor(seconds));
    // Stores the new second and compares it with the last one: 12.3 and then 12.9 both give 12 and
    // send nothing, while 13.1 sends 13.1. The initial -1 lets position 0 be announced.
    if (second == std::exchange(announcedSecond_, second))
        return;
    Send(QAccessibleValueChangeEvent(position, seconds));
}

} // namespace mediaplayer
