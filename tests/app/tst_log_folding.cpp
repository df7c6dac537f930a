// A flood of one log line, as a flood of identical requests from the session bus makes it: a line a
// second reaches standard error, and every repeat is still counted.
#include "app/LogFolding.h"
#include "tests/support/ChildRun.h"
#include "tests/support/SelfAsChild.h"
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

using namespace testmedia;

namespace {

constexpr char kChildArgument[] = "--child-log-flood";
constexpr int kFlood = 100000;
// Parent and child are the same executable, so the text the child logs and the text the parent
// looks for cannot drift apart.
constexpr char kLine[] = "media player: the engine refused the command seek: event queue full";

// Runs in the child. Folding must be switched on before the first warning; the different last line
// ends the run of repeats and gives the parent a known final line.
int Flood(int, char**)
{
    FoldRepeatedLogLines();
    for (int i = 0; i < kFlood; ++i)
        qWarning("%s", kLine);
    qWarning("the end");
    return 0;
}

} // namespace

class LogFoldingTest : public QObject {
    Q_OBJECT

private slots:
    void floodIsFoldedAndCounted()
    {
        QElapsedTimer took;
        took.start();
        const ChildRun child = RunChild(QCoreApplication::applicationFilePath(), {kChildArgument, "flood"});
        // Rounds up past the whole seconds: 2300 ms gives 3, and even an instant run gives 1, so
        // the line limit below is never based on zero.
        const qint64 seconds = took.elapsed() / 1000 + 1;
        QVERIFY(child.Succeeded());
        const QStringList lines = QString::fromUtf8(child.err).split('\n', Qt::SkipEmptyParts);
        long long told = 0;
        const QRegularExpression repeated("^… repeated (\\d+) times$");
        for (const QString& line : lines) {
            // A line printed in full stands for one message and a repeat note for the number it
            // carries. Any other text must be the closing line, or the test fails here.
            if (line == kLine)
                ++told;
            else if (const auto match = repeated.match(line); match.hasMatch())
                told += match.captured(1).toLongLong();
            else
                QCOMPARE(line, QString("the end"));
        }
        // No message may be lost or counted twice: for instance, 1 printed line and a note of
        // 99999 repeats add up to 100000.
        QCOMPARE(told, kFlood);
        QCOMPARE(lines.last(), QString("the end"));
        // Allows two lines for each second, plus the closing line: a run counted as 3 seconds may
        // print at most 7. The time includes the child's start, which only loosens the limit.
        QVERIFY2(lines.size() <= 2 * seconds + 1, qPrintable(QString("%1 lines in %2 s").arg(lines.size()).arg(seconds)));
    }
};

int main(int argc, char** argv)
{
    return TestOrChildMain<LogFoldingTest>(argc, argv, kChildArgument, Flood);
}

#include "tst_log_folding.moc"
