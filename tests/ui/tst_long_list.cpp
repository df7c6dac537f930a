// The window's list with 100 000 entries, one of them a long path: the view lays the rows out
// without freezing the window (the longest stall is printed for bench/stalls), and the long path
// can still be scrolled to its end.
#include "tests/support/EngineWait.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MainWindowSteps.h"
#include "tests/support/StallWatch.h"
#include <QListWidget>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

class LongListTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testmedia::StartMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), testmedia::kPatienceMs));
        // The player starts once the window is on screen; its start is not the list's doing.
        ComPtr<IPlayerProbe> probe;
        QVERIFY(SUCCEEDED(testmedia::FormPlayer()->QueryControl(probe)));
        QVERIFY(testmedia::WaitUntil([&] { return probe->EngineReady(); }));
    }

    void hundredThousandEntriesLayOutAndScrollToTheLongestPath()
    {
        auto* view = qobject_cast<QListWidget*>(Form1->list->Widget());
        QVERIFY(view);
        const int longRow = 77777; // neither first nor last: no single row stands for the others
        const std::string longPath = "/home/user/" + std::string(40, 'd') + "/" + std::string(120, 'f') + ".mkv";

        // Appended a thousand at a time with the event loop running in between, where the view
        // lays out its rows again each time, as it does after each file a user opens.
        testmedia::StallWatch watch;
        for (int i = 0; i < 100000; ++i) {
            Form1->list->Items().Add(i == longRow ? longPath : "/media/film-" + std::to_string(i) + ".mp4");
            if (i % 1000 == 999)
                QCoreApplication::processEvents();
        }
        view->scrollToBottom();
        QTest::qWait(300);
        const auto stall = watch.Take();
        qInfo("longest stall: appending=%lld ms", (long long)stall.count());
        QVERIFY2(stall < testmedia::kFrozen, qPrintable(QString("the window froze for %1 ms").arg(stall.count())));

        // Every row is the described height, and the view scrolls right to the long path's end.
        const QModelIndex longIndex = view->model()->index(longRow, 0);
        view->scrollTo(longIndex);
        QCOMPARE(view->visualRect(longIndex).height(), view->visualRect(view->model()->index(0, 0)).height());
        const int textWidth = view->fontMetrics().horizontalAdvance(QString::fromStdString(longPath));
        QScrollBar* across = view->horizontalScrollBar();
        QVERIFY(across->maximum() + view->viewport()->width() >= textWidth);
        across->setValue(across->maximum());
        QVERIFY(view->visualRect(longIndex).right() >= 0);
        QVERIFY(view->visualRect(longIndex).left() + textWidth <= view->viewport()->width() + across->maximum());
    }

    // A path cut by the list's edge reads whole in a tooltip over its row; one in full view has none.
    void cutPathReadsWholeInATooltip()
    {
        auto* view = qobject_cast<QListWidget*>(Form1->list->Widget());
        const std::string longPath = "/home/user/Видео/" + std::string(100, 'f') + ".mkv";
        const int longRow = Form1->list->Items().Add(longPath);
        const int shortRow = Form1->list->Items().Add("/a.mp4");
        view->horizontalScrollBar()->setValue(0);
        view->scrollToBottom();
        const auto tipOver = [&](int row) {
            QToolTip::hideText(); // gone after a moment
            if (!testmedia::WaitUntil([] { return !QToolTip::isVisible(); }))
                return QStringLiteral("(the last tooltip stays)");
            const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
            QHelpEvent hover(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(view->viewport(), &hover);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tipOver(longRow), QString::fromStdString(longPath));
        QCOMPARE(tipOver(shortRow), QString());
        // Scrolled across to the long path's end, the short one is out of view on the left.
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        QCOMPARE(tipOver(shortRow), QString("/a.mp4"));
    }
};

QTEST_MAIN(LongListTest)
#include "tst_long_list.moc"
