#include "platform/mediaplayer/control/AccessiblePlayer.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/control/AccessibleParts.h"
#include "platform/mediaplayer/control/AccessibleTexts.h"
#include "platform/mediaplayer/control/OnScreenWords.h"
#include <algorithm>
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

AccessiblePlayer::AccessiblePlayer(Engine& engine, Playback& playback, QWidget* area, QObject* inputTarget, QWidget* host)
    : playback_(playback), area_(area), host_(host),
      announcements_(playback, [this](const QString& words) { Speak(words); })
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&AccessiblePlayer::MakeInterface);
        return true;
    }();
    Players().push_back(this);
    focus_ = std::make_unique<AccessibleFocus>(*this, area, inputTarget);
    QAccessible::installActivationObserver(this);
    playback_.Watch([this](Playback::Fact fact) { Changed(fact); });
    engine.ObserveMessages([this](const std::string& name) {
        if (name.starts_with(kSaidMessage))
            Said(name.substr(std::char_traits<char>::length(kSaidMessage)));
    });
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
        if (object && player->area_ == object) {
            player->interface_ = new AccessibleArea(*player, player->area_);
            player->focus_->TellSoon();
            return player->interface_;
        }
    }
    return nullptr;
}

void AccessiblePlayer::accessibilityActiveChanged(bool active)
{
    if (active)
        RunGuarded("following assistive technologies", [&] { focus_->TellSoon(); });
}

void AccessiblePlayer::ShowFailure(const std::string& reason)
{
    failure_ = reason;
    if (!Listened())
        return;
    Send(QAccessibleEvent(interface_, QAccessible::DescriptionChanged));
    announcements_.Failed(reason);
}

void AccessiblePlayer::Said(const std::string& words)
{
    if (Listened())
        announcements_.Said(QString::fromStdString(words));
}

// Nothing is worked out while no one listens, nor for an area no one has asked about; the windows'
// names, which the desktop shows too, follow in any case.
void AccessiblePlayer::Changed(Playback::Fact fact)
{
    if (!Listened()) {
        if (fact == Playback::Fact::File || fact == Playback::Fact::Title || fact == Playback::Fact::FullScreen)
            NameWindows();
        return;
    }
    announcements_.Changed(fact);
    TellStates();
    if (fact == Playback::Fact::FullScreen)
        NameWindows();
    // A focused slider's value is told by the announcement instead.
    if (fact == Playback::Fact::Volume && focus_->Control() != AccessibleControl::Volume) {
        AccessiblePart* volume = interface_->Part(AccessibleControl::Volume);
        Send(QAccessibleValueChangeEvent(volume, volume->currentValue()));
    }
}

// Only what changed: a screen reader drops what it is told of other objects while many events wait.
void AccessiblePlayer::TellStates()
{
    for (const AccessibleControl control : kControls) {
        AccessiblePart* part = interface_->Part(control);
        const QAccessible::State now = part->state();
        auto& [checked, disabled] = toldStates_[size_t(control)];
        if (std::exchange(checked, now.checked) != now.checked)
            SendState(part, Checked);
        if (std::exchange(disabled, now.disabled) != now.disabled)
            SendState(part, Disabled);
    }
}

// The names go first: a screen reader speaking a new name is cut short by the words, which say it too.
void AccessiblePlayer::Speak(const QString& words)
{
    NameWindows();
    if (const QString name = AccessibleAreaName(playback_); name != std::exchange(toldName_, name))
        Send(QAccessibleEvent(interface_, QAccessible::NameChanged));
    lastWords_ = words;
    Send(QAccessibleEvent(interface_, QAccessible::DescriptionChanged)); // it holds the state and position
    Send(QAccessibleEvent(interface_->Notice(), QAccessible::NameChanged));
    Send(QAccessibleEvent(interface_->Notice(), QAccessible::ObjectShow));
}

// The host's window keeps its caption; its accessible name, and the full-screen window's caption,
// say what is playing.
void AccessiblePlayer::NameWindows()
{
    const QString playing = playback_.Path() ? AccessibleAreaName(playback_) : QString();
    if (host_)
        host_->setAccessibleName(playing.isEmpty() ? QString() : playing + QStringLiteral(" — ") + host_->windowTitle());
    if (area_ && area_->isWindow()) {
        const QString caption = host_ ? host_->windowTitle() : QString();
        area_->setWindowTitle(playing.isEmpty() ? caption : playing + QStringLiteral(" — ") + caption);
    }
}

} // namespace mediaplayer
