/*
 * Each question is a fresh client process, and a wanted answer is asked for over and over until it
 * comes.
 */
#include "tests/support/Playerctl.h"
#include "tests/support/EngineWait.h"
#include <QProcess>

namespace testmedia {

QString Playerctl(const QStringList& arguments)
{
    QProcess client;
    client.start("playerctl", QStringList{"--player=kavrel"} + arguments);
    // A client that could not start is also NotRunning, and gives an empty string.
    if (!WaitUntil([&] { return client.state() == QProcess::NotRunning; }, kPatience))
        return "(no answer)";
    return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
}

bool PlayerctlSays(const QStringList& arguments, const QString& expected)
{
    return WaitUntil([&] { return Playerctl(arguments) == expected; }, kPatience);
}

} // namespace testmedia
