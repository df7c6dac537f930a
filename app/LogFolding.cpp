/*
 * Stands in front of the message handler installed before it and holds back a line equal to the
 * last one written, counting it under a lock until another or later line brings the count out.
 */
#include "app/LogFolding.h"
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <mutex>

namespace {

struct Folding {
    std::mutex lock;
    QtMessageHandler next = nullptr;
    QString last;
    QtMsgType lastType = QtDebugMsg;
    long long repeats = 0;
    // Set when a line is written, not when one is counted: repeats at 0.3 s and 0.9 s fold, one at
    // 1.1 s is written.
    std::chrono::steady_clock::time_point since;
};

Folding& State()
{
    static Folding folding;
    return folding;
}

void Fold(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Folding& f = State();
    std::lock_guard<std::mutex> held(f.lock); // lines from several threads stay whole and counted
    const auto now = std::chrono::steady_clock::now();
    if (type != QtFatalMsg && type == f.lastType && message == f.last && now - f.since < std::chrono::seconds(1)) {
        ++f.repeats;
        return;
    }
    if (f.repeats > 0)
        f.next(f.lastType, context, QStringLiteral("… repeated %1 times").arg(f.repeats));
    f.last = message;
    f.lastType = type;
    f.repeats = 0;
    f.since = now;
    f.next(type, context, message);
}

} // namespace

void FoldRepeatedLogLines()
{
    State().next = qInstallMessageHandler(Fold);
}
