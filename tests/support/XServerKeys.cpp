/*
 * Each call runs xdotool once and reports its success.
 */
#include "tests/support/XServerKeys.h"
#include "tests/support/ChildRun.h"

namespace testmedia {

bool PressOnXServer(const QString& keys)
{
    // A chord such as "ctrl+o" stays one argument.
    return RunChild("xdotool", {"key", keys}).Succeeded();
}

} // namespace testmedia
