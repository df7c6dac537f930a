#pragma once
// The player's area as assistive technologies see it (through Qt's accessibility, which the
// desktop's bridge carries): the video's widget becomes a group named after what is loaded, whose
// description gives the state, the position and the keys, holding the controls the engine draws into
// the picture as ones a screen reader can operate (AccessibleParts.h). What happens is told as it
// happens (Announcements.h) through a notification in the area, shown anew with each utterance: Qt 6.4
// has no announcement event, and its name and description changes carry no text, so screen readers
// do not speak them. The window is named after what is playing. Nothing is worked out or sent while
// no assistive technology listens.
#include "platform/mediaplayer/control/AccessibleFocus.h"
#include "platform/mediaplayer/control/Announcements.h"
#include "platform/mediaplayer/desktop/Playback.h"
#include "platform/mediaplayer/engine/Engine.h"
#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

namespace mediaplayer {

class AccessibleArea;

class AccessiblePlayer final : public QAccessible::ActivationObserver {
public:
    // Before `area` is shown or named to anyone: Qt keeps the first interface it makes for a widget.
    // `inputTarget` receives the video's keys; made after the engine's input, to go ahead of it.
    // `host` is the window the area is placed in. A key's message over the picture comes from
    // `engine` as the player's message (control/OnScreenWords.h), and is told as shown.
    AccessiblePlayer(Engine& engine, Playback& playback, QWidget* area, QObject* inputTarget, QWidget* host);
    ~AccessiblePlayer() override;
    AccessiblePlayer(const AccessiblePlayer&) = delete;
    AccessiblePlayer& operator=(const AccessiblePlayer&) = delete;

    // The engine's reason a file cannot be played, "" once none is shown.
    void ShowFailure(const std::string& reason);

    Playback& Facts() const { return playback_; }
    const std::string& Failure() const { return failure_; }
    QWidget* Area() const { return area_; }
    AccessibleArea* Interface() const { return interface_; }
    const AccessibleFocus& Focus() const { return *focus_; }
    const QString& LastWords() const { return lastWords_; } // the notification's, "" before any
    bool Listened() const { return interface_ && QAccessible::isActive(); }

private:
    friend class AccessibleArea;
    static QAccessibleInterface* MakeInterface(const QString& key, QObject* object);

    void accessibilityActiveChanged(bool active) override;
    void Said(const std::string& words);
    void Changed(Playback::Fact fact);
    void TellStates();
    void Speak(const QString& words);
    void NameWindows();

    Playback& playback_;
    QPointer<QWidget> area_;
    QPointer<QWidget> host_;
    AccessibleArea* interface_ = nullptr; // once Qt has asked for it; Qt owns it
    std::string failure_;
    std::unique_ptr<AccessibleFocus> focus_;
    Announcements announcements_;
    QString lastWords_;
    QString toldName_; // the area's name as last told
    std::array<std::pair<bool, bool>, std::size(kControls)> toldStates_{}; // checked, disabled
};

} // namespace mediaplayer
