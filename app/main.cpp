#include "app/WinMain.h"
#include "platform/vcl/Forms.h"
#include <QGuiApplication>

// The command line is not read: no launcher here passes a show command, so the window opens normally.
int main()
{
    // Lets a desktop match the window to the installed desktop entry and icon (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(KAVREL_APP_ID));
    return RunProgram(SW_SHOWNORMAL);
}
