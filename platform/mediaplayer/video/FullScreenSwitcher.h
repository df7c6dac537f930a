#pragma once
// The engine asks for full screen (double click, "f"); the video leaves its site and fills
// the screen alone, then returns to the site.
#include <QPointer>
#include <QWidget>

namespace mediaplayer {

class FullScreenSwitcher {
public:
    FullScreenSwitcher(QWidget* site, QWidget* view) : site_(site), view_(view) {}
    void Show(bool fullScreen);

private:
    QPointer<QWidget> site_;
    QPointer<QWidget> view_;
};

// Makes `view` a child filling `site`, and the one that has the keyboard whenever the site is given
// it (the site may have it already: the host gives it before the view exists).
void PlaceInSite(QWidget* site, QWidget* view);

} // namespace mediaplayer
