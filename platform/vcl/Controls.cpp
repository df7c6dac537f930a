/*
 * Ties a component to a Qt widget and applies the described properties the two share. Bounds are
 * tried first, then the control's own properties, and what remains goes to the base class, whose
 * false marks the property as unknown.
 */
#include "platform/vcl/Controls.h"
#include "platform/vcl/Description.h"

TControl::TControl(TComponent* AOwner, QWidget* widget) : TComponent(AOwner), widget_(widget)
{
}

TControl::~TControl()
{
    // Null if Qt already deleted the widget along with its parent, and then this does nothing.
    delete widget_.data();
}

namespace {
constexpr IdentTable<TAlign, 3> kAligns = {
    {"alNone", TAlign::alNone}, {"alClient", TAlign::alClient}, {"alRight", TAlign::alRight}};
}

bool ReadBoundsProperty(QRect& bounds, const std::string& name, const PropertyValue& value)
{
    if (name == "Left")
        bounds.moveLeft(value.AsInt());
    else if (name == "Top")
        bounds.moveTop(value.AsInt());
    else if (name == "Width")
        bounds.setWidth(value.AsInt());
    else if (name == "Height")
        bounds.setHeight(value.AsInt());
    else
        return false;
    return true;
}

void TControl::ChangeScale(int M, int D)
{
    // Multiplies before dividing: a width of 100 at M 144 and D 96 becomes 14400 / 96 = 150, where
    // 144 / 96 in integers would give 1.
    DesignBounds = QRect(DesignBounds.topLeft() * M / D, DesignBounds.size() * M / D);
}

bool TControl::CanFocus() const
{
    return widget_ && widget_->isEnabled() && (widget_->focusPolicy() & Qt::TabFocus);
}

// In a window not active yet, the control is the one to have the keyboard once it is.
void TControl::SetFocus()
{
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
}

bool TControl::ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader)
{
    if (ReadBoundsProperty(DesignBounds, name, value))
        return true;
    if (name == "TabOrder")
        TabOrder = value.AsInt();
    else if (name == "Align")
        Align = value.AsEnum(kAligns);
    else if (name == "AccessibleName")
        widget_->setAccessibleName(QString::fromStdString(value.AsString()));
    else
        return TComponent::ReadProperty(name, value, reader);
    return true;
}
