// A window hidden while Qt's Wayland frame-event thread handles its last frame's answer: Qt 6.4
// alone aborts; with the player control's objects in the process (as in the program) every window
// waits for that answer before it hides. Children on the nested compositor, their frame-event
// thread slowed so that the two meet at nearly every hide (tests/fixtures/hide_while_drawing.cpp).
#include "tests/support/ChildRun.h"
#include "tests/support/Patience.h"
#include <QCoreApplication>
#include <QTest>

using namespace testmedia;

namespace {

constexpr int kHides = 100;
// A hide takes a quarter of a second (the compositor maps and unmaps the window): 25 s in all.
constexpr auto kDeadline = 3 * kPatienceForThisBuild;

} // namespace

class HideWhileDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void hidesWhileTheAnswerIsHandled_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("survives");
        // Shows that the children meet Qt's fault, so that the other row tells of the mend.
        QTest::newRow("Qt alone") << QString(HIDE_WHILE_DRAWING_QT_ALONE) << false;
        QTest::newRow("with the player's objects") << QString(HIDE_WHILE_DRAWING) << true;
    }

    void hidesWhileTheAnswerIsHandled()
    {
        QFETCH(QString, program);
        QFETCH(bool, survives);
        const ChildRun child = RunChild(program, {QString::number(kHides)},
                                        {.channels = QProcess::ForwardedErrorChannel, .deadline = kDeadline});
        QVERIFY2(child.finished, "the child hung");
        const bool hiddenEveryTime =
            child.Succeeded() && child.Lines() == QStringList{QString("hidden %1 times").arg(kHides)};
        const QString ending = child.exitStatus == QProcess::CrashExit ? "crashed" : "exited";
        if (survives)
            QVERIFY2(hiddenEveryTime, qPrintable(QString("ended with status %1 (%2)").arg(child.exitCode).arg(ending)));
        else
            QVERIFY2(!hiddenEveryTime, "Qt alone no longer aborts: if its frame-event race is mended, the wait before "
                                      "hiding (qtfixes/HideAfterFrameAnswer.cpp) can go");
    }
};

QTEST_GUILESS_MAIN(HideWhileDrawingTest)
#include "tst_hide_while_drawing.moc"
