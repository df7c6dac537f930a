#include "WinMain.h"
#include "platform/vcl/Forms.h"

// The command line is not read: no launcher here passes a show command, so the window opens normally.
int main()
{
    return RunProgram(SW_SHOWNORMAL);
}
