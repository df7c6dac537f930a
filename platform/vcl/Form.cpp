#include "platform/vcl/Controls.h"
#include "platform/vcl/Description.h"
#include "platform/vcl/EventBridge.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PictureSizes.h"
#include "platform/vcl/Reader.h"
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QResizeEvent>
#include <QWindow>
#include <algorithm>
#include <utility>

// The area below the menu bar; it lays out the aligned controls whenever its size changes.
class TForm::ClientArea : public QWidget {
public:
    explicit ClientArea(TForm& form) : form_(form) {}

protected:
    void resizeEvent(QResizeEvent*) override { form_.ArrangeControls(); }

private:
    TForm& form_;
};

TForm::TForm(TComponent* AOwner)
    : TComponent(AOwner), window_(std::make_unique<QMainWindow>()), client_(new ClientArea(*this))
{
    window_->setCentralWidget(client_);
}

TForm::~TForm()
{
    DestroyComponents();
}

void TForm::ReadDescription()
{
    std::string resourceName = ClassName();
    std::transform(resourceName.begin(), resourceName.end(), resourceName.begin(), ::toupper);
    QFile resource(QStringLiteral(":/") + QString::fromStdString(resourceName));
    if (!resource.open(QIODevice::ReadOnly))
        throw EReadError("Resource " + resourceName + " not found");
    const QByteArray text = resource.readAll();
    TReader(*this).Read(ParseDescription(std::string_view(text.constData(), text.size())), ClassName());
}

namespace {
constexpr IdentTable<TWindowState, 3> kWindowStates = {{"wsNormal", TWindowState::wsNormal},
                                                       {"wsMaximized", TWindowState::wsMaximized},
                                                       {"wsMinimized", TWindowState::wsMinimized}};
}

bool TForm::ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader)
{
    if (ReadBoundsProperty(designBounds_, name, value))
        return true;
    if (name == "Caption")
        window_->setWindowTitle(QString::fromStdString(value.AsString()));
    else if (name == "Color") {
        if (value.AsIdent() != "clBtnFace")
            InvalidIdent(value.text);
        QPalette p = window_->palette();
        p.setColor(QPalette::Window, p.color(QPalette::Button));
        window_->setPalette(p);
    } else if (name.starts_with("Font."))
        ReadFontProperty(name.substr(5), value);
    else if (name == "Icon") {
        const QIcon icon = IconInSizes(value.AsString());
        if (icon.isNull())
            throw EReadError("Icon " + value.text + " not found");
        window_->setWindowIcon(icon);
    } else if (name == "Menu")
        reader.Reference(value.AsIdent(), [this](TComponent* c) {
            Menu = dynamic_cast<TMainMenu*>(c);
            if (!Menu)
                throw EReadError(c->Name + " is not a menu");
            window_->setMenuBar(Menu->Bar());
        });
    else if (name == "WindowState")
        WindowState = value.AsEnum(kWindowStates);
    else if (name == "PixelsPerInch") {
        PixelsPerInch = value.AsInt();
        if (PixelsPerInch <= 0)
            InvalidIdent(std::to_string(PixelsPerInch));
    } else if (name == "TextHeight")
        value.AsInt(); // the design font's line height, which the list's item height already gives
    else if (name == "OldCreateOrder")
        value.AsBool(); // components are always created in the description's order
    else
        return TComponent::ReadProperty(name, value, reader);
    return true;
}

// The font applies to the client area's controls; menus keep the desktop's menu font.
void TForm::ReadFontProperty(const std::string& name, const PropertyValue& value)
{
    QFont font = client_->font();
    if (name == "Name") {
        // A Windows face is rarely installed here: fall back to the desktop's sans serif face.
        QFont::insertSubstitution(QString::fromStdString(value.AsString()), QStringLiteral("Sans Serif"));
        font.setFamily(QString::fromStdString(value.AsString()));
    } else if (name == "Height") {
        fontHeight_ = value.AsInt(); // applied once PixelsPerInch is known
    } else if (name == "Style") {
        if (!value.AsSet().empty())
            throw EReadError("Font styles are not supported");
    } else if (name == "Charset") {
        if (value.AsIdent() != "DEFAULT_CHARSET")
            InvalidIdent(value.text);
    } else if (name == "Color") {
        if (value.AsIdent() != "clWindowText")
            InvalidIdent(value.text);
    } else
        throw EReadError("Property Font." + name + " does not exist");
    client_->setFont(font);
}

bool TForm::AcceptChild(TComponent* child)
{
    if (auto* control = dynamic_cast<TControl*>(child)) {
        control->Widget()->setParent(client_);
        controls_.push_back(control);
        return true;
    }
    return dynamic_cast<TMenuItem*>(child) == nullptr; // menu items belong in a menu
}

// The height in pixels at PixelsPerInch becomes a size in points, which Qt renders at the screen's
// resolution and the desktop's scale factor: -11 at 96 pixels per inch is 8-point text.
void TForm::ApplyFontHeight()
{
    if (fontHeight_ == 0)
        return;
    QFont font = client_->font();
    font.setPointSizeF(std::abs(fontHeight_) * 72.0 / PixelsPerInch);
    client_->setFont(font);
}

// Sizes in pixels were designed at PixelsPerInch; a screen of another logical resolution gets them
// scaled by the same ratio. Qt usually turns the desktop's resolution into a device pixel ratio and
// reports 96 here, so this matters only where it does not (high-DPI scaling turned off).
void TForm::ScaleToScreen()
{
    const int screen = client_->logicalDpiY();
    if (screen == PixelsPerInch)
        return;
    designBounds_.setSize(designBounds_.size() * screen / PixelsPerInch);
    for (TControl* c : controls_)
        c->ChangeScale(screen, PixelsPerInch);
}

void TForm::Loaded()
{
    ApplyFontHeight();
    ScaleToScreen();
    // Restored geometry: the frame's place and size as described.
    window_->move(designBounds_.topLeft());
    window_->resize(designBounds_.size());

    tabOrder_ = controls_;
    std::stable_sort(tabOrder_.begin(), tabOrder_.end(), [](auto* a, auto* b) { return a->TabOrder < b->TabOrder; });
    for (std::size_t i = 1; i < tabOrder_.size(); ++i)
        QWidget::setTabOrder(tabOrder_[i - 1]->Widget(), tabOrder_[i]->Widget());
    if (OnDropFiles)
        for (TControl* c : controls_)
            AcceptFileDrops(c->Widget(), [this](const auto& files, DropStep step) { return AnswerDrop(files, step); });
    ArrangeControls();
}

// A control with a use of its own for the files decides; any other drop is the form's to open.
DropUse TForm::AnswerDrop(const std::vector<std::string>& files, DropStep step)
{
    for (TControl* c : controls_)
        if (const DropUse use = c->UseOfDroppedFiles(files, step); use != DropUse::OpenAsMedia)
            return use;
    if (step == DropStep::LetGo)
        CallHandler([&](TObject*) { OnDropFiles(files); }, nullptr);
    return DropUse::OpenAsMedia;
}

void TForm::ArrangeControls()
{
    QRect room = client_->rect();
    for (TControl* c : controls_)
        if (c->Align == TAlign::alRight) {
            const int width = c->DesignBounds.width();
            c->Widget()->setGeometry(room.right() + 1 - width, room.top(), width, room.height());
            room.setRight(room.right() - width);
        }
    for (TControl* c : controls_) {
        if (c->Align == TAlign::alClient)
            c->Widget()->setGeometry(room);
        else if (c->Align == TAlign::alNone)
            c->Widget()->setGeometry(c->DesignBounds);
    }
}

void TForm::Show(int showCommand)
{
    for (TControl* c : controls_)
        c->CreateHandle();
    if (showCommand == SW_SHOWMINNOACTIVE) {
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        window_->showMinimized();
    } else if (WindowState == TWindowState::wsMaximized)
        window_->showMaximized();
    else if (WindowState == TWindowState::wsMinimized)
        window_->showMinimized();
    else
        window_->show();
    if (!std::exchange(shown_, true)) {
        auto first = std::find_if(tabOrder_.begin(), tabOrder_.end(), [](TControl* c) { return c->CanFocus(); });
        if (first != tabOrder_.end())
            (*first)->SetFocus();
    }
}

TControl* TForm::ActiveControl() const
{
    QWidget* focus = window_->focusWidget();
    // A native window inside a control (video drawn by OpenGL) takes the keyboard from the widgets:
    // the control is the one whose area holds it.
    const QWindow* native = focus ? nullptr : QGuiApplication::focusWindow();
    if (native && QWidget::find(native->winId()))
        native = nullptr; // a widget's own window
    const QPoint nativeCentre = native ? native->mapToGlobal(QPoint(native->width() / 2, native->height() / 2)) : QPoint();
    for (TControl* c : controls_) {
        QWidget* w = c->Widget();
        if (focus && (focus == w || w->isAncestorOf(focus)))
            return c;
        if (native && w->isVisible() && QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(nativeCentre))
            return c;
    }
    return nullptr;
}
