// The engine's events go to every observer, each in the order they were added, from the engine's
// start until it shuts down: files (start, load, end), settled seeks and the player's messages. One
// added while an event is told hears from the next event on; none hears anything once an observer
// has shut the engine down. A bare engine playing a generated film.
#include "tests/support/BareEngine.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace testmedia;
namespace command = mediaplayer::command;

namespace {

using Log = std::vector<std::string>;

// Observes files, seeks and messages, writing what it hears to `log` under `name`.
void ObserveAll(mediaplayer::Engine& engine, Log& log, const std::string& name)
{
    engine.ObserveFiles({
        .started = [&log, name](int64_t) { log.push_back(name + " started"); },
        .loaded = [&log, name] { log.push_back(name + " loaded"); },
        .ended = [&log, name](const mediaplayer::FileEnd&) { log.push_back(name + " ended"); },
    });
    engine.ObserveSeeks([&log, name] { log.push_back(name + " seeked"); });
    engine.ObserveMessages([&log, name](const std::string& message) { log.push_back(name + " " + message); });
}

bool Heard(const Log& log, const std::string& what)
{
    return std::find(log.begin(), log.end(), what) != log.end();
}

// One line, for QCOMPARE to show.
QString Lines(const Log& log)
{
    QStringList lines;
    for (const std::string& line : log)
        lines << QString::fromStdString(line);
    return lines.join(QStringLiteral(", "));
}

} // namespace

class EngineEventsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string film_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        film_ = dir_.filePath("blue.y4m").toStdString();
        WriteColourVideo(film_, Qt::blue, 4.0);
    }

    // The fourth is added as the file starts. Each step waits for the last observer to hear it, so
    // the log's order is the engine's events', and within each event the observers'.
    void everyObserverInTheOrderAdded()
    {
        const auto engine = StartBareEngine({{property::kPause, "yes"}});
        QVERIFY(engine);
        Log log;
        ObserveAll(*engine, log, "first");
        ObserveAll(*engine, log, "second");
        ObserveAll(*engine, log, "third");
        bool fourthAdded = false;
        engine->ObserveFiles({.started = [&](int64_t) {
            if (!std::exchange(fourthAdded, true))
                ObserveAll(*engine, log, "fourth");
        }});

        QVERIFY(engine->Post({command::kLoadFile, film_.c_str()}));
        QVERIFY(WaitUntil([&] { return Heard(log, "fourth loaded"); }));
        QVERIFY(engine->Post({command::kSeek, "1", command::kAbsolute}));
        QVERIFY(WaitUntil([&] { return Heard(log, "fourth seeked"); }));
        QVERIFY(engine->Post({command::kScriptMessageTo, command::kCoreClient, "hello"}));
        QVERIFY(WaitUntil([&] { return Heard(log, "fourth hello"); }));
        QVERIFY(engine->Post({command::kStop}));
        QVERIFY(WaitUntil([&] { return Heard(log, "fourth ended"); }));
        engine->Shutdown();

        const Log expected = {
            "first started", "second started", "third started",
            "first loaded", "second loaded", "third loaded", "fourth loaded",
            "first seeked", "second seeked", "third seeked", "fourth seeked",
            "first hello", "second hello", "third hello", "fourth hello",
            "first ended", "second ended", "third ended", "fourth ended",
        };
        QCOMPARE(Lines(log), Lines(expected));
    }

    // An observer that shuts the engine down is the last to hear anything: the rest of its event
    // included, and what the engine had still queued.
    void noneAfterShutdown()
    {
        auto engine = StartBareEngine();
        QVERIFY(engine);
        Log log;
        engine->ObserveMessages([&](const std::string& message) {
            log.push_back("first " + message);
            if (message == "last")
                engine->Shutdown();
        });
        ObserveAll(*engine, log, "second");
        // Taken in order: the shutdown comes with a message and a file's start still queued.
        QVERIFY(engine->Post({command::kScriptMessageTo, command::kCoreClient, "hello"}));
        QVERIFY(engine->Post({command::kScriptMessageTo, command::kCoreClient, "last"}));
        QVERIFY(engine->Post({command::kScriptMessageTo, command::kCoreClient, "after"}));
        QVERIFY(engine->Post({command::kLoadFile, film_.c_str()}));
        QVERIFY(WaitUntil([&] { return Heard(log, "first last"); }));
        QCoreApplication::processEvents(); // a drain posted meanwhile
        const Log expected = {"first hello", "second hello", "first last"};
        QCOMPARE(Lines(log), Lines(expected));
    }
};

QTEST_MAIN(EngineEventsTest)
#include "tst_engine_events.moc"
