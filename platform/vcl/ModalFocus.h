#pragma once
// Modal boxes and dialogs give the keyboard back to the control that had it, in its window made
// active again: a window manager usually reactivates the window, a bare X server leaves none active.
class QDialog;

// Runs `dialog` modally; returns its result.
int ExecModal(QDialog& dialog);
