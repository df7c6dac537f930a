#pragma once
// The interfaces behind AccessiblePlayer: the area (the video's widget, as a named group) and the
// controls in it, which have no widget of their own: each has a place in the controller's bar at the
// foot of the picture, where the engine draws its like (where it draws one: a click there is the
// engine's). Every call from the bridge is guarded:
// nothing thrown reaches the toolkit's event loop. Values set from outside are bounded: the position
// to the file's length, the volume to 0 … 100; what is not a number is let go.
#include <QAccessibleWidget>
#include <vector>

namespace mediaplayer {

class AccessiblePlayer;
class AccessiblePart;
class AccessibleNotice;

// In the order Tab goes through them.
enum class AccessibleControl { PlayPause, Stop, Position, Volume, Mute, FullScreen };
inline constexpr AccessibleControl kControls[] = {AccessibleControl::PlayPause, AccessibleControl::Stop,
                                                  AccessibleControl::Position,  AccessibleControl::Volume,
                                                  AccessibleControl::Mute,      AccessibleControl::FullScreen};

class AccessibleArea final : public QAccessibleWidget {
public:
    AccessibleArea(AccessiblePlayer& player, QWidget* area);
    ~AccessibleArea() override; // the parts go with it

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override { return int(parts_.size()) + 1; } // the notification last
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    AccessiblePart* Part(AccessibleControl control) const { return parts_[size_t(control)]; }
    AccessibleNotice* Notice() const { return notice_; }
    AccessiblePlayer& Player() const { return player_; }

private:
    AccessiblePlayer& player_;
    std::vector<AccessiblePart*> parts_; // in AccessibleControl's order; registered with Qt
    AccessibleNotice* notice_;           // registered with Qt
    // Their ids: asking Qt for an id registers what it does not know, and the parts go as Qt's
    // registry itself goes, at exit.
    std::vector<QAccessible::Id> ids_;
};

// An object in the area with no widget and no children of its own.
class AccessibleLeaf : public QAccessibleInterface {
public:
    explicit AccessibleLeaf(AccessibleArea& area) : area_(area) {}

    bool isValid() const override { return area_.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return area_.window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return &area_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    AccessibleArea& area_;
};

class AccessiblePart final : public AccessibleLeaf,
                             public QAccessibleActionInterface,
                             public QAccessibleValueInterface {
public:
    AccessiblePart(AccessibleArea& area, AccessibleControl control) : AccessibleLeaf(area), control_(control) {}

    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override;

    bool IsSlider() const { return control_ == AccessibleControl::Position || control_ == AccessibleControl::Volume; }

private:
    bool Checked() const;
    void SetValue(double value);

    AccessibleControl control_;
};

// What the player last told, as a notification screen readers speak each time it is shown.
class AccessibleNotice final : public AccessibleLeaf {
public:
    using AccessibleLeaf::AccessibleLeaf;

    QString text(QAccessible::Text t) const override;
    QRect rect() const override { return area_.rect(); } // the engine shows its messages over the picture
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;
};

} // namespace mediaplayer
