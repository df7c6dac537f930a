#include "tests/support/MessageBoxAnswer.h"
#include <QAbstractButton>

namespace testmedia {

MessageBoxAnswerer::MessageBoxAnswerer(std::function<void(const ShownBox&)> whileShown)
    : whileShown_(std::move(whileShown)), watcher_([this](QWidget* modal) {
          auto* box = qobject_cast<QMessageBox*>(modal);
          if (!box)
              return false;
          boxes_.push_back({box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
                            int(box->buttons().size())});
          if (whileShown_)
              whileShown_(boxes_.back());
          // A box without OK is closed as Escape would, so a failing test ends instead of waiting.
          if (QAbstractButton* ok = box->button(QMessageBox::Ok))
              ok->click();
          else
              box->reject();
          return false; // every box while the answerer lives
      })
{
}

QStringList MessageBoxAnswerer::Texts() const
{
    QStringList texts;
    for (const ShownBox& box : boxes_)
        texts << box.text;
    return texts;
}

} // namespace testmedia
