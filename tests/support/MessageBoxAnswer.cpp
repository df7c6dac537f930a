#include "MessageBoxAnswer.h"
#include <QAbstractButton>
#include <QApplication>

namespace testmedia {

MessageBoxAnswerer::MessageBoxAnswerer(std::function<void(const ShownBox&)> whileShown)
    : whileShown_(std::move(whileShown))
{
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        boxes_.push_back({box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
                          int(box->buttons().size())});
        if (whileShown_)
            whileShown_(boxes_.back());
        // A box without OK is closed as Escape would, so a failing test ends instead of waiting.
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
    timer_.start();
}

QStringList MessageBoxAnswerer::Texts() const
{
    QStringList texts;
    for (const ShownBox& box : boxes_)
        texts << box.text;
    return texts;
}

} // namespace testmedia
