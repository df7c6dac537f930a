#include "platform/vcl/MenuKeyboard.h"
#include "platform/vcl/KeyboardLoan.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QTimer>
#include <QWindow>
#include <optional>
#include <utility>

namespace {

class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

class KeyboardMenuBar : public QMenuBar {
public:
    KeyboardMenuBar()
    {
        qApp->installEventFilter(&watch_);
        returnLater_.setSingleShot(true);
        returnLater_.setInterval(0);
        QObject::connect(&returnLater_, &QTimer::timeout, this, [this] { ReturnKeyboard(); });
    }

protected:
    // A command chosen from a menu runs after keyboard mode has ended, while the bar still holds
    // the keyboard; what it shows gives the keyboard back to the bar. So the bar looks again once
    // the event at hand, and the command with it, is done.
    bool event(QEvent* event) override
    {
        const bool handled = QMenuBar::event(event);
        if (lender_ && !activeAction())
            returnLater_.start();
        return handled;
    }

    bool InKeyboardMode() const { return lender_ && activeAction() && !QApplication::activePopupWidget(); }

private:
    // Whoever had the keyboard when keyboard mode began.
    std::optional<KeyboardOwner> lender_;
    QTimer returnLater_;

    // Enters or leaves keyboard mode. Qt has no call for it; its own lone-Alt watch toggles it, so
    // that watch is shown a lone Alt.
    void ToggleKeyboardMode()
    {
        const KeyboardOwner owner = KeyboardOwner::Now();
        // Only a window that is not active yet: the window manager's answer comes later, and one
        // that comes after keyboard mode has ended puts the keyboard back on the bar.
        if (!window()->isActiveWindow())
            window()->activateWindow();
        // Pressing Alt alone: a key event reports its own modifier as Alt held.
        QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QMenuBar::eventFilter(this, &altDown);
        QMenuBar::eventFilter(this, &altUp);
        if (activeAction()) // keyboard mode highlights the first title
            lender_ = owner;
        else
            ReturnKeyboard();
    }

    // Out of keyboard mode, Qt gives the keyboard back to the widget that had it, but leaves it on
    // the bar when no widget had it (a native video window had it): that one gets it back here,
    // once the menus and whatever their command showed have closed. The bar lets go of it first:
    // the window manager's answer to entering keyboard mode (activating the window) may come after
    // this, and Qt would then give the keyboard to the window's focused widget, the bar.
    void ReturnKeyboard()
    {
        if (!lender_ || activeAction() || QApplication::activePopupWidget() || QApplication::activeModalWidget()
            || !isActiveWindow())
            return;
        const KeyboardOwner lender = *std::exchange(lender_, std::nullopt);
        if (hasFocus()) {
            clearFocus();
            lender.GiveBack();
        }
    }

    // Watches the keys of the whole application. Qt's own lone-Alt watch sees only the widgets of
    // the bar's window, not its native child windows, so this one takes its place everywhere.
    class Watch : public QObject {
    public:
        explicit Watch(KeyboardMenuBar& bar) : bar_(bar) {}

    protected:
        bool eventFilter(QObject* receiver, QEvent* event) override
        {
            switch (event->type()) {
            case QEvent::ShortcutOverride:
                return IsAlt(event) && InBarWindow(receiver); // Qt's own watch must not toggle too
            case QEvent::KeyPress: {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (!InBarWindow(receiver) || key->isAutoRepeat())
                    return false;
                altAlone_ = IsAlt(event);
                if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier && bar_.isVisible()) {
                    bar_.ToggleKeyboardMode();
                    return true;
                }
                // In keyboard mode the keys are the bar's, those pressed before the window system
                // has moved the keyboard to it too (a native video window keeps it a while, longer
                // where a screen reader sees each key first): an Esc there would leave it on.
                if (bar_.InKeyboardMode() && receiver != &bar_ && !IsAlt(event)) {
                    QCoreApplication::sendEvent(&bar_, event);
                    return true;
                }
                return false;
            }
            case QEvent::KeyRelease:
                if (altAlone_ && IsAlt(event) && InBarWindow(receiver) && bar_.isVisible()) {
                    altAlone_ = false;
                    bar_.ToggleKeyboardMode(); // the release still reaches its receiver
                }
                return false;
            case QEvent::MouseButtonPress:
            case QEvent::WindowDeactivate:
            case QEvent::ApplicationStateChange:
                altAlone_ = false;
                return false;
            default:
                return false;
            }
        }

    private:
        KeyboardMenuBar& bar_;
        bool altAlone_ = false; // Alt is down and nothing else has been pressed since

        static bool IsAlt(QEvent* event)
        {
            const auto* key = static_cast<QKeyEvent*>(event);
            return (key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta)
                   && (key->modifiers() & ~Qt::KeypadModifier & ~Qt::AltModifier) == Qt::NoModifier;
        }

        // Popup menus and dialogs have windows of their own and keep their own keys.
        bool InBarWindow(QObject* receiver) const
        {
            if (auto* widget = qobject_cast<QWidget*>(receiver))
                return widget->window() == bar_.window();
            auto* window = qobject_cast<QWindow*>(receiver);
            if (!window)
                return false;
            while (window->parent())
                window = window->parent();
            return window == bar_.window()->windowHandle();
        }
    } watch_{*this};
};

} // namespace

QMenuBar* NewKeyboardMenuBar()
{
    return new KeyboardMenuBar;
}

void UseKeyboardMenuStyle()
{
    if (!qobject_cast<MenuStyle*>(QApplication::style()))
        QApplication::setStyle(new MenuStyle(QApplication::style()->name()));
}

#include "MenuKeyboard.moc"
