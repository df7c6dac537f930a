/*
 * Builds the menu bar as a tree of Qt actions. Each item owns its action and, once it has
 * children, a submenu; the bar and submenus only list actions they do not own. The link to the
 * main menu passes from parent to child, so an item has to be accepted by its parent before it
 * accepts children of its own. Icons wait for Loaded, when that link and the image list are both
 * in place.
 */
#include "platform/vcl/Menus.h"
#include "platform/vcl/Description.h"
#include "platform/vcl/EventBridge.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/MenuKeyboard.h"
#include "platform/vcl/Reader.h"
#include "platform/vcl/SysUtils.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), action_(std::make_unique<QAction>())
{
    // OnClick is looked up at each click, so a handler set after construction still takes effect.
    QObject::connect(action_.get(), &QAction::triggered, [this] { CallHandler(OnClick, this); });
}

TMenuItem::~TMenuItem() = default;

bool TMenuItem::ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader)
{
    if (name == "Caption") {
        const std::string& caption = value.AsString();
        if (caption == "-")
            action_->setSeparator(true);
        else
            action_->setText(QString::fromStdString(caption));
    } else if (name == "ImageIndex")
        ImageIndex = value.AsInt();
    else if (name == "OnClick")
        OnClick = reader.Handler(value.AsIdent());
    else
        return TComponent::ReadProperty(name, value, reader);
    return true;
}

bool TMenuItem::AcceptChild(TComponent* child)
{
    auto* item = dynamic_cast<TMenuItem*>(child);
    if (!item)
        return false;
    // Made for the first child only, so an item without children stays a plain command.
    if (!subMenu_) {
        subMenu_ = std::make_unique<QMenu>();
        // The caption is known by now, because the reader sets an item's properties before it
        // makes the children.
        subMenu_->setTitle(action_->text());
        action_->setMenu(subMenu_.get());
    }
    item->menu_ = menu_;
    subMenu_->addAction(item->Action());
    return true;
}

void TMenuItem::Loaded()
{
    // The default index of -1 means no icon. With 5 images, index 4 is the last valid one and 5
    // raises the error.
    if (menu_ && menu_->Images && ImageIndex >= 0) {
        if (ImageIndex >= menu_->Images->Count())
            throw EReadError("Image index " + std::to_string(ImageIndex) + " of " + Name + " out of range");
        action_->setIcon(menu_->Images->Icon(ImageIndex));
    }
    action_->setIconVisibleInMenu(true);
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), bar_(NewKeyboardMenuBar()) {}

TMainMenu::~TMainMenu()
{
    delete bar_.data(); // still ours unless a form has taken it, and then already gone with the form
}

bool TMainMenu::ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader)
{
    if (name == "Images")
        reader.Reference(value.AsIdent(), [this](TComponent* c) {
            Images = dynamic_cast<TImageList*>(c);
            if (!Images)
                throw EReadError(c->Name + " is not an image list");
        });
    else
        return TComponent::ReadProperty(name, value, reader);
    return true;
}

bool TMainMenu::AcceptChild(TComponent* child)
{
    auto* item = dynamic_cast<TMenuItem*>(child);
    if (!item)
        return false;
    item->menu_ = this;
    bar_->addAction(item->Action());
    return true;
}
