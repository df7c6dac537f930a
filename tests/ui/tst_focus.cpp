// The keyboard in the real window: the player has it when the window appears (the first control in
// tab order), and the menu worked by keyboard, the Open dialog, its cancelling and the error box give
// it back to the control that had it, so keys reach the engine with no click. Keys arrive where the
// window system sends them: X11 or a Wayland compositor with a keyboard.
#include "platform/vcl/EventBridge.h"
#include "tests/support/EngineWait.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MainWindowSteps.h"
#include "tests/support/MessageBoxAnswer.h"
#include "ui/Unit1.h"
#include <QListWidget>
#include <QMenuBar>
#include <QWindow>
#include <QtTest>

using testmedia::FormPlayer;
using testmedia::ListView;
using testmedia::WaitForProperty;
using testmedia::WaitUntilPlaying;
namespace property = mediaplayer::property;

class FocusTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string video_;
    ComPtr<IPlayerProbe> probe_;

    // Space as the window system delivers it: to the window that has the keyboard.
    void PressKey(Qt::Key key)
    {
        // The window system hands the keyboard over in its own time: a dialog just closed may
        // still have it for a moment.
        QTRY_VERIFY2_WITH_TIMEOUT(QGuiApplication::focusWindow() && QGuiApplication::focusWindow()->isVisible(),
                     "no shown window has the keyboard", testmedia::kPatienceMs);
        QTest::keyClick(QGuiApplication::focusWindow(), key);
    }

    void PressSpace() { PressKey(Qt::Key_Space); }

    // Space pauses the playing film, and resumes it.
    void SpaceReachesTheEngine()
    {
        QVERIFY(WaitUntilPlaying(*probe_.get(), video_));
        QCOMPARE(probe_->Property(property::kPause), "no");
        PressSpace();
        QVERIFY(WaitForProperty(*probe_.get(), property::kPause, [](auto v) { return v == "yes"; }));
        PressSpace();
        QVERIFY(WaitForProperty(*probe_.get(), property::kPause, [](auto v) { return v == "no"; }));
    }

    void OpenVideo() { testmedia::OpenThroughMenu(QString::fromStdString(video_)); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        video_ = dir_.filePath("grey.y4m").toStdString();
        testmedia::WriteColourVideo(video_, Qt::gray, 120.0);
        testmedia::StartMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), testmedia::kPatienceMs));
        Form1->Window()->activateWindow(); // as the window manager would on a new window
        QVERIFY(QTest::qWaitForWindowActive(Form1->Window(), testmedia::kPatienceMs));
        QVERIFY(SUCCEEDED(FormPlayer()->QueryControl(probe_)));
    }

    // As the program ends: the forms go before the toolkit they live in.
    void cleanupTestCase() { DoneApplication(); }

    void playerHasTheKeyboardWhenTheWindowAppears()
    {
        QCOMPARE(Form1->ActiveControl(), FormPlayer());
        QVERIFY(testmedia::WaitUntil([&] { return probe_->EngineReady(); }));
        // Once the video exists it holds the keyboard for the player: drawn with OpenGL the video is
        // a native window of its own (on Wayland it never gets the keyboard: the compositor leaves
        // it with the top-level window, and Qt with the video's container widget), drawn in memory
        // a widget.
        auto* video = qobject_cast<QWindow*>(probe_->InputTarget());
        if (video && QGuiApplication::platformName() != "wayland")
            QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), video, testmedia::kPatienceMs);
        else
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), probe_->VideoWidget(), testmedia::kPatienceMs);
        QCOMPARE(Form1->ActiveControl(), FormPlayer());
    }

    void keysReachTheEngineAfterOpen()
    {
        OpenVideo();
        SpaceReachesTheEngine();
    }

    // The menu worked by keyboard gives the keyboard back as it leaves: F10, Down and Enter run
    // "Открыть"; F10 then Esc leaves the menu bar unused.
    void keysReachTheEngineAfterTheMenuByKeyboard_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("Open chosen") << true;
        QTest::newRow("left with Esc") << false;
    }

    void keysReachTheEngineAfterTheMenuByKeyboard()
    {
        QFETCH(bool, open);
        QMenuBar* bar = Form1->Window()->menuBar();
        PressKey(Qt::Key_F10);
        QTRY_VERIFY_WITH_TIMEOUT(bar->activeAction(), testmedia::kPatienceMs);
        // The next keys go to the bar's window once the window system has moved the keyboard there
        // (from the video's native window, on X11), as a person's next key would.
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), Form1->Window()->windowHandle(), testmedia::kPatienceMs);
        if (open)
            AnswerFileDialog(
                [&] {
                    PressKey(Qt::Key_Down);
                    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), testmedia::kPatienceMs);
                    PressKey(Qt::Key_Return);
                },
                [&](QFileDialog* d) {
                    TypeName(d, QString::fromStdString(video_));
                    PressOpen(d);
                });
        else
            PressKey(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!bar->activeAction(), testmedia::kPatienceMs);
        QTRY_COMPARE_WITH_TIMEOUT(Form1->ActiveControl(), FormPlayer(), testmedia::kPatienceMs); // once the window system has moved it
        SpaceReachesTheEngine();
    }

    void keysReachTheEngineAfterTheDialogIsCancelled()
    {
        AnswerFileDialog(testmedia::ChooseOpen, [](QFileDialog* d) { d->reject(); });
        SpaceReachesTheEngine();
    }

    // The error box (a double-click on the list with nothing selected) gives the keyboard back to
    // whichever control had it: the player when the double-click came without moving it, the list
    // when the user clicked there first.
    void errorBoxGivesTheKeyboardBack_data()
    {
        QTest::addColumn<bool>("clickFirst");
        QTest::newRow("player had it") << false;
        QTest::newRow("list had it") << true;
    }

    void errorBoxGivesTheKeyboardBack()
    {
        QFETCH(bool, clickFirst);
        QVERIFY(Form1->list->Items().Count() > 0); // Open added the film
        ListView()->clearSelection();
        QPoint below = ListView()->viewport()->rect().bottomLeft() + QPoint(4, -4); // below every entry
        QVERIFY(!ListView()->itemAt(below));
        TControl* expected = FormPlayer();
        if (clickFirst) {
            QTest::mouseClick(ListView()->viewport(), Qt::LeftButton, {}, below);
            QTRY_COMPARE_WITH_TIMEOUT(Form1->ActiveControl(), Form1->list, testmedia::kPatienceMs);
            expected = Form1->list;
        }
        {
            testmedia::MessageBoxAnswerer boxes;
            if (clickFirst)
                QTest::mouseDClick(ListView()->viewport(), Qt::LeftButton, {}, below);
            else
                CallHandler(Form1->list->OnDblClick, Form1->list); // as the list delivers it
            QCOMPARE(boxes.Boxes().size(), 1u);
            QCOMPARE(boxes.Boxes().front().icon, QMessageBox::Critical);
        }
        QTRY_COMPARE_WITH_TIMEOUT(Form1->ActiveControl(), expected, testmedia::kPatienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(Form1->Window()->isActiveWindow(), testmedia::kPatienceMs);
        if (!clickFirst)
            SpaceReachesTheEngine();
    }
};

QTEST_MAIN(FocusTest)
#include "tst_focus.moc"
