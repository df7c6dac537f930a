// The start-up steps every window test shares: the application object, its title, and the main
// window built from its description and shown with the normal show command. Callers then wait for
// the window as their case needs (exposed, active, engine ready).
#pragma once

#include "platform/vcl/Forms.h"
#include "tests/support/FileDialogAnswer.h"
#include "ui/Unit1.h"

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
    AnswerFileDialog([] { Form1->N2->Action()->trigger(); }, [&](QFileDialog* d) {
        TypeName(d, path);
        PressOpen(d);
    });
}

} // namespace testmedia
