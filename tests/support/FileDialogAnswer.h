#pragma once
// Works Qt's file dialog as a user would. The dialog fills its name field and enables Open on its
// own time (the folder is read on a worker thread), so every step waits for what the user would see
// before going on, and a dialog the answer leaves open is cancelled: a failing test ends instead of
// waiting forever in the dialog's loop.
#include "tests/support/Patience.h"
#include "tests/support/ModalWatcher.h"
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

// Runs `open`, which shows the dialog, and answers the dialog with `answer`.
inline void AnswerFileDialog(const std::function<void()>& open, const std::function<void(QFileDialog*)>& answer)
{
    bool leftOpen = false;
    ModalWatcher watcher([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (dialog)
            answer(dialog);
        if (w->isVisible()) {
            leftOpen = true;
            static_cast<QDialog*>(w)->reject();
        }
        return true;
    });
    open();
    QCOMPARE(watcher.Seen(), 1);
    QVERIFY2(!leftOpen, "the file dialog was left open");
}

// Puts a whole path into the name field, as pasting it there would. The field has the focus first,
// as it has under a user's hands: otherwise the dialog, once it has read its folder, puts the name
// it offers back over the one typed.
inline void TypeName(QFileDialog* dialog, const QString& path)
{
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    dialog->activateWindow();
    name->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(name->hasFocus(), testmedia::kPatienceMs);
    name->setText(path);
}

// Presses Open as soon as the dialog takes what its name field holds.
inline void PressOpen(QFileDialog* dialog)
{
    QPushButton* open = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
    QTRY_VERIFY_WITH_TIMEOUT(open->isEnabled(), testmedia::kPatienceMs);
    open->click();
}
