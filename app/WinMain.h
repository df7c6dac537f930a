#pragma once
// The program's entry point and the runtime start-up that calls it.

int WinMain(void* hInstance, void* hPrevInstance, const char* lpCmdLine, int nCmdShow);

// What the runtime does around WinMain: records the show command, calls it, and ends the run's
// application object afterwards. Returns WinMain's result.
int RunProgram(int showCommand);
