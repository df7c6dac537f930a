#include "platform/mediaplayer/video/FullScreenSwitcher.h"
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
    }
    view_->setFocus();
}

} // namespace mediaplayer
