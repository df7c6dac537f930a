#pragma once
// Components with a window of their own, laid out on a form.
#include "platform/vcl/Classes.h"
#include "platform/com/DroppedFiles.h"
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

enum class TAlign { alNone, alClient, alRight };

class TControl : public TComponent {
public:
    TControl(TComponent* AOwner, QWidget* widget);
    ~TControl() override;

    QWidget* Widget() const { return widget_; }
    TAlign Align = TAlign::alNone;
    int TabOrder = -1;
    QRect DesignBounds; // Left, Top, Width, Height as described

    bool ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader) override;
    // Called before the form is first shown; controls hosting outside objects activate them here.
    virtual void CreateHandle() {}
    // Scales the described pixel sizes by M/D, for a screen of M pixels per inch and a design of D.
    virtual void ChangeScale(int M, int D);
    // What the control makes of local files dropped anywhere on its form; OpenAsMedia: nothing of
    // its own, so the form opens them.
    virtual DropUse UseOfDroppedFiles(const std::vector<std::string>&, DropStep) { return DropUse::OpenAsMedia; }
    // Whether the control takes the keyboard by the Tab key; gives it the keyboard, in its window.
    bool CanFocus() const;
    void SetFocus();

private:
    QPointer<QWidget> widget_;
};

// Reads Left, Top, Width or Height into `bounds`; false for any other property.
bool ReadBoundsProperty(QRect& bounds, const std::string& name, const PropertyValue& value);
