/*
 * Talks to the reader script in two ways. A question runs it once and parses the one JSON document
 * it prints; listening keeps a second process running, whose lines, one JSON object each, pile up
 * in heard_.
 */
#include "tests/support/ScreenReader.h"
#include "tests/support/EngineWait.h"
#include <QCoreApplication>
#include <QJsonDocument>
#include <algorithm>

namespace testmedia {
namespace {

// The system's Python, which has pyatspi (python3-pyatspi), whatever python3 is first on the path.
constexpr const char* kPython = "/usr/bin/python3";

QStringList ReaderArguments(const QStringList& arguments)
{
    return QStringList{KAVREL_ATSPI_READER, QString::number(QCoreApplication::applicationPid())} + arguments;
}

} // namespace

QJsonObject ScreenReader::Ask(const QStringList& arguments)
{
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start(kPython, ReaderArguments(arguments));
    if (!WaitUntil([&] { return reader.state() == QProcess::NotRunning; }))
        return {{"error", "the reader did not answer"}};
    // Output that is not a JSON object becomes an empty one, so Do() and Set() then return false.
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

QJsonObject ScreenReader::Area() { return Ask({"area"}); }

bool ScreenReader::Do(const QString& control) { return Ask({"do", control}).value("done").toBool(); }

bool ScreenReader::Set(const QString& control, double value)
{
    // 17 significant digits carry a double over exactly.
    return Ask({"set", control, QString::number(value, 'g', 17)}).value("done").toBool();
}

void ScreenReader::Listen()
{
    listener_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    listener_.start(kPython, ReaderArguments({"listen"}));
    // Events before the ready line could be missed, so this waits for it; a listener that has
    // ended stops the wait too.
    WaitUntil([&] {
        const auto heard = Heard();
        return std::any_of(heard.begin(), heard.end(), [](const QJsonObject& e) { return e.value("ready").toBool(); })
            || listener_.state() == QProcess::NotRunning;
    });
}

std::vector<QJsonObject> ScreenReader::Heard()
{
    // A line still being written stays in the process's buffer until its newline comes. Earlier
    // events are kept, so each call returns the whole list again.
    while (listener_.canReadLine())
        heard_.push_back(QJsonDocument::fromJson(listener_.readLine()).object());
    return heard_;
}

ScreenReader::~ScreenReader()
{
    if (listener_.state() == QProcess::NotRunning)
        return;
    listener_.terminate();
    listener_.waitForFinished();
}

} // namespace testmedia
