#pragma once
// The program stores nothing between runs. Qt's own dialogs do: the file dialog writes its history
// and last folder to the user's QtProject.conf when it is destroyed, and reads them back when made.

// Points the toolkit's per-user settings where no file can ever be made or read, so that whatever
// Qt keeps for a dialog lives in memory for the run only. Call before any dialog is made.
void KeepToolkitSettingsInMemory();
