#include "MenuKeyboard.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QWindow>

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
    KeyboardMenuBar() { qApp->installEventFilter(&watch_); }

private:
    // Enters or leaves keyboard mode. Qt has no call for it; its menus enter it when Esc closes
    // one opened from the bar, so the first menu is opened and closed that way at once.
    void ToggleKeyboardMode()
    {
        if (activeAction()) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(this, &esc);
            return;
        }
        for (QAction* title : actions())
            if (title->menu() && title->isVisible() && title->isEnabled()) {
                window()->activateWindow();
                setActiveAction(title);
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(title->menu(), &esc);
                return;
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
