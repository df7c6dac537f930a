#pragma once
// Where the keyboard is in the player, as assistive technologies are told: the player's area whenever
// the player has the keyboard (its widget, or the video's native window, which has it on X11 with no
// widget focused), or one of its controls. While an assistive technology listens, Tab and Shift+Tab
// move among the controls and back to the area, Esc goes back to the area, and a control with the
// keyboard takes Space and Enter (its action) and a slider the arrows (a step); every other key goes
// on to the engine. The focus is told each time the player gets the keyboard back (after a dialog,
// the menu, full screen), once the window system's own events of that move have gone out.
#include "platform/mediaplayer/control/AccessibleParts.h"
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <set>

namespace mediaplayer {

class AccessiblePlayer;

class AccessibleFocus final : public QObject {
public:
    // `inputTarget` receives the video's keys (video/VideoView.h); the filter goes ahead of the
    // engine's, so it is made after it.
    AccessibleFocus(AccessiblePlayer& player, QWidget* area, QObject* inputTarget);

    bool PlayerHasKeyboard() const;
    std::optional<AccessibleControl> Control() const { return control_; }
    // Tells the focus again on the next turn of the event loop (an assistive technology has started).
    void TellSoon();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Key(int key, Qt::KeyboardModifiers modifiers);
    void Step(bool forward);
    void Tell();

    AccessiblePlayer& player_;
    QPointer<QWidget> area_;
    QPointer<QObject> inputTarget_;
    std::optional<AccessibleControl> control_;
    QAccessibleInterface* told_ = nullptr; // what the focus was last told to be on; none once elsewhere
    std::set<int> takenKeys_; // their releases are ours too
};

} // namespace mediaplayer
