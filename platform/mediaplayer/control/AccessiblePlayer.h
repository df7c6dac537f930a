#pragma once
// The player's area as assistive technologies see it (through Qt's accessibility, which the
// desktop's bridge carries): the video's widget becomes a group named after what is loaded, whose
// description gives the state and the keys, holding the controls the engine draws into the picture
// as ones a screen reader can operate (AccessibleParts.h). They follow the playback's facts; events
// go out only while an assistive technology listens, the position's at most once a second.
#include "platform/mediaplayer/desktop/Playback.h"
#include <QAccessible>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <string>

namespace mediaplayer {

class AccessibleArea;

class AccessiblePlayer final : public QAccessible::ActivationObserver {
public:
    // Before `area` is shown or named to anyone: Qt keeps the first interface it makes for a widget.
    AccessiblePlayer(Playback& playback, QWidget* area);
    ~AccessiblePlayer() override;
    AccessiblePlayer(const AccessiblePlayer&) = delete;
    AccessiblePlayer& operator=(const AccessiblePlayer&) = delete;

    // The engine's reason a file cannot be played, "" once none is shown.
    void ShowFailure(const std::string& reason);

    Playback& Facts() const { return playback_; }
    const std::string& Failure() const { return failure_; }
    QWidget* Area() const { return area_; }

private:
    friend class AccessibleArea;
    static QAccessibleInterface* MakeInterface(const QString& key, QObject* object);

    void accessibilityActiveChanged(bool active) override;
    void Changed(Playback::Fact fact);
    void AnnounceArea();
    void ClockPosition();
    void AnnouncePosition();

    Playback& playback_;
    QPointer<QWidget> area_;
    AccessibleArea* interface_ = nullptr; // once Qt has asked for it; Qt owns it
    std::string failure_;
    QTimer clock_; // the position's announcements, while someone listens and a file is loaded
    long long announcedSecond_ = -1;
};

} // namespace mediaplayer
