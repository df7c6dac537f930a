/*
 * Runs the form's event loop between start-up and teardown, with log folding installed first so
 * that it covers the steps after it.
 */
#include "app/WinMain.h"
#include "app/LogFolding.h"
#include "platform/com/ProcessStart.h"
#include "platform/vcl/Forms.h"
#include "ui/Unit1.h"

int WinMain(void*, void*, const char*, int)
{
    try {
        Application->Initialize();
        Application->Title = "Kavrel";
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    // Reached after a caught exception too: the result is still 0 and RunProgram goes on to
    // DoneApplication.
    return 0;
}

int RunProgram(int showCommand)
{
    FoldRepeatedLogLines();
    RunProcessStart(); // before the toolkit and its threads
    CmdShow = showCommand;
    const int status = WinMain(nullptr, nullptr, "", showCommand);
    DoneApplication();
    return status;
}
