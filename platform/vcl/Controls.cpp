#include "Controls.h"
#include "Description.h"
#include "SysUtils.h"

TControl::TControl(TComponent* AOwner, QWidget* widget) : TComponent(AOwner), widget_(widget)
{
}

TControl::~TControl()
{
    delete widget_.data();
}

bool TControl::ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader)
{
    if (name == "Left")
        DesignBounds.moveLeft(value.AsInt());
    else if (name == "Top")
        DesignBounds.moveTop(value.AsInt());
    else if (name == "Width")
        DesignBounds.setWidth(value.AsInt());
    else if (name == "Height")
        DesignBounds.setHeight(value.AsInt());
    else if (name == "TabOrder")
        TabOrder = value.AsInt();
    else if (name == "Align") {
        const std::string& a = value.AsIdent();
        if (a == "alNone")
            Align = TAlign::alNone;
        else if (a == "alClient")
            Align = TAlign::alClient;
        else if (a == "alRight")
            Align = TAlign::alRight;
        else
            throw EReadError("Invalid property value " + a);
    } else
        return TComponent::ReadProperty(name, value, reader);
    return true;
}
