#pragma once
// A screen reader's side of AT-SPI, for tests: atspi_reader.py (pyatspi, under the system's
// Python) run against this process, while its events run, so the process answers as it is read.
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

namespace testmedia {

class ScreenReader {
public:
    // What it reads of the player's area: name, description, role and "controls" (each with its
    // name, role, states, value, minimum, maximum and actions, as AT-SPI gives them); "error" when
    // there is none.
    static QJsonObject Area();
    // The named control's first action, and a slider's value.
    static bool Do(const QString& control);
    static bool Set(const QString& control, double value);

    // Events from this process (type, source's name, detail), heard from Listen() on.
    void Listen();
    std::vector<QJsonObject> Heard();
    ~ScreenReader();

private:
    static QJsonObject Ask(const QStringList& arguments);
    QProcess listener_;
    std::vector<QJsonObject> heard_;
};

} // namespace testmedia
