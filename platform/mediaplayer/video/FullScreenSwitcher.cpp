#include "platform/mediaplayer/video/FullScreenSwitcher.h"
#include <QApplication>
#include <QLayout>
#include <QVBoxLayout>

namespace mediaplayer {

void PlaceInSite(QWidget* site, QWidget* view)
{
    QLayout* layout = site->layout();
    if (!layout) {
        layout = new QVBoxLayout(site);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    view->setParent(site);
    layout->addWidget(view);
    view->show();
    const bool siteHasKeyboard = site->window()->focusWidget() == site;
    site->setFocusProxy(view);
    if (siteHasKeyboard)
        view->setFocus(Qt::OtherFocusReason);
}

void FullScreenSwitcher::Show(bool fullScreen)
{
    if (!view_ || !site_ || fullScreen == view_->isWindow())
        return;
    if (fullScreen) {
        view_->setParent(nullptr, Qt::Window);
        view_->showFullScreen();
        view_->activateWindow();
    } else {
        view_->setWindowState(Qt::WindowNoState);
        PlaceInSite(site_, view_);
        // As the full-screen window goes, the window system may hand the keyboard to the host's
        // window at once, and Qt then takes that window for focused but for no active window, with
        // no widget focused: keys reach nothing. Made active in Qt's books too, it gives the view
        // the keyboard.
        QWidget* host = site_->window();
        host->activateWindow();
        if (QGuiApplication::focusWindow() == host->windowHandle() && !QApplication::activeWindow())
            QApplication::setActiveWindow(host);
    }
    view_->setFocus();
}

} // namespace mediaplayer
