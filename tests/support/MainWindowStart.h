// The start-up steps every window test shares: the application object, its title, and the main
// window built from its description and shown with the normal show command. Callers then wait for
// the window as their case needs (exposed, active, engine ready). Then what a user does to it.
#pragma once

#include "platform/vcl/Forms.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/MainWindowSteps.h"
#include "ui/Unit1.h"
#include <QListWidget>

namespace testmedia {

inline void StartMainWindow()
{
    Application->Initialize();
    Application->Title = "Kavrel";
    Application->CreateForm(Form1);
    Form1->Show(SW_SHOWNORMAL);
}

// Opens `path` as a user does: Open from the menu, the whole path pasted into the dialog, Open.
inline void OpenThroughMenu(const QString& path)
{
    AnswerFileDialog([] { ChooseOpen(); }, [&](QFileDialog* d) {
        TypeName(d, path);
        PressOpen(d);
    });
}

// The list of opened files as it is drawn.
inline QListWidget* ListView() { return static_cast<QListWidget*>(Form1->list->Widget()); }

// Plays entry `row` of the list again as a user does: a click on it, then a double-click.
inline void ReplayListEntry(int row)
{
    const QRect r = ListView()->visualItemRect(ListView()->item(row));
    QTest::mouseClick(ListView()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(ListView()->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace testmedia
