// The menu bar by keyboard through the real window, under whichever Qt style the run is given:
// F10 or a lone Alt highlights the first title, arrows move, Enter or Down opens, Esc leaves; from
// the list and from the player's video alike, whichever way the video is drawn, on X11 and Wayland.
#include "platform/mediaplayer/control/PlayerProbe.h"
#include "tests/support/Patience.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MainWindowSteps.h"
#include "tests/support/WindowSystemSettle.h"
#include "ui/Unit1.h"
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>
#include <QtTest>
#include <utility>

class MenuKeyboardTest : public QObject {
    Q_OBJECT

    ComPtr<IPlayerProbe> probe_;
    // Who had the keyboard when keyboard mode began.
    QPointer<QWidget> lenderWidget_;
    QPointer<QWindow> lenderWindow_;
    bool lent_ = false;

    QMenuBar* Bar() { return Form1->Window()->menuBar(); }
    QAction* Title(int i) { return Bar()->actions().at(i); }

    // Where the user's keys arrive, as the window system delivers them.
    QWindow* KeyWindow()
    {
        QWindow* w = QGuiApplication::focusWindow();
        return w ? w : Form1->Window()->windowHandle();
    }

    void Press(Qt::Key key) { QTest::keyClick(KeyWindow(), key); }

    void LoneAlt()
    {
        QTest::keyPress(KeyWindow(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(KeyWindow(), Qt::Key_Alt, Qt::NoModifier);
    }

    // Puts the keyboard focus where the user would have left it: on the list or in the video.
    void FocusOn(const QString& place)
    {
        // A dialog closed just before may leave no window active, with no window manager to give
        // the main one back: the user would click on it first. Asked again while already active, it
        // lost the keyboard to the video's native window now and then on a busy machine.
        if (!Form1->Window()->isActiveWindow())
            Form1->Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1->Window(), testmedia::kPatienceMs));
        if (place == "list") {
            Form1->list->Widget()->setFocus();
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), Form1->list->Widget(), testmedia::kPatienceMs);
            QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), Form1->Window()->windowHandle(), testmedia::kPatienceMs);
        } else {
            // Drawn with OpenGL the video is a native window of its own, which has the keyboard on
            // X11 (on Wayland the video's container widget keeps it); drawn in memory, a widget.
            auto* video = qobject_cast<QWindow*>(probe_->InputTarget());
            if (video && QGuiApplication::platformName() != "wayland") {
                // Focused again while its window has the keyboard, the container passes the
                // keyboard on to the next widget, as Tab out of the video would.
                if (QGuiApplication::focusWindow() != video)
                    probe_->VideoWidget()->setFocus();
                QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), video, testmedia::kPatienceMs);
                QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), nullptr, testmedia::kPatienceMs);
            } else {
                probe_->VideoWidget()->setFocus();
                QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), probe_->VideoWidget(), testmedia::kPatienceMs);
            }
        }
        testmedia::SettleWindowSystem();
    }

    // Keyboard mode highlights the first title without opening it. The next keys go to the bar's
    // window once the window system has moved the keyboard there (from the video's native window,
    // on X11), as a person's next key would.
    void EnterKeyboardMode(const QString& how)
    {
        lenderWidget_ = QApplication::focusWidget();
        lenderWindow_ = QGuiApplication::focusWindow();
        lent_ = true;
        if (how == "F10")
            Press(Qt::Key_F10);
        else
            LoneAlt();
        QTRY_COMPARE_WITH_TIMEOUT(Bar()->activeAction(), Title(0), testmedia::kPatienceMs);
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), Form1->Window()->windowHandle(), testmedia::kPatienceMs);
        testmedia::SettleWindowSystem();
    }

    void Leave()
    {
        if (QApplication::activePopupWidget())
            Press(Qt::Key_Escape);
        if (Bar()->activeAction())
            Press(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!Bar()->activeAction(), testmedia::kPatienceMs);
        // The bar gives the keyboard back once the events at hand are done, and the window system
        // moves it later still; the next row must not start before, or the keyboard arrives there
        // in the middle of it.
        if (std::exchange(lent_, false)) {
            QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), lenderWindow_.data(), testmedia::kPatienceMs);
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), lenderWidget_.data(), testmedia::kPatienceMs);
        }
        testmedia::SettleWindowSystem();
    }

private slots:
    void initTestCase()
    {
        testmedia::StartMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), testmedia::kPatienceMs));
        Form1->Window()->activateWindow(); // there may be no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(Form1->Window(), testmedia::kPatienceMs));
        QVERIFY(SUCCEEDED(testmedia::FormPlayer()->QueryControl(probe_)));
        QTRY_VERIFY_WITH_TIMEOUT(probe_->EngineReady() && probe_->VideoWidget(), testmedia::kPatienceMs);
        // The video has the keyboard at start-up. Drawn with OpenGL on X11, its native window gets
        // it from the window system once it is on screen, which on a busy machine may come after
        // a row has put the keyboard elsewhere, and would take it from there.
        auto* video = qobject_cast<QWindow*>(probe_->InputTarget());
        if (video && QGuiApplication::platformName() != "wayland")
            QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), video, testmedia::kPatienceMs);
    }

    void cleanup() { Leave(); }

    // As the program ends: the forms go before the toolkit they live in.
    void cleanupTestCase() { DoneApplication(); }

    void ways_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("how");
        for (const char* focus : {"list", "video"})
            for (const char* how : {"F10", "Alt"})
                QTest::addRow("%s from the %s", how, focus) << focus << how;
    }

    // Arrows move between the titles.
    void ways()
    {
        QFETCH(QString, focus);
        QFETCH(QString, how);
        FocusOn(focus);
        EnterKeyboardMode(how);
        QVERIFY(!Title(0)->menu()->isVisible());
        Press(Qt::Key_Right);
        QTRY_COMPARE_WITH_TIMEOUT(Bar()->activeAction(), Title(1), testmedia::kPatienceMs);
        Press(Qt::Key_Left);
        QTRY_COMPARE_WITH_TIMEOUT(Bar()->activeAction(), Title(0), testmedia::kPatienceMs);
        QVERIFY(!QApplication::activePopupWidget());
    }

    void leaving_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Esc") << Qt::Key_Escape;
        QTest::newRow("F10 again") << Qt::Key_F10;
    }

    void leaving()
    {
        QFETCH(Qt::Key, key);
        FocusOn("list");
        EnterKeyboardMode("F10");
        Press(key);
        QTRY_VERIFY_WITH_TIMEOUT(!Bar()->activeAction(), testmedia::kPatienceMs);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), Form1->list->Widget(), testmedia::kPatienceMs); // the focus goes back
    }

    void loneAltAgainLeaves()
    {
        FocusOn("list");
        EnterKeyboardMode("Alt");
        LoneAlt();
        QTRY_VERIFY_WITH_TIMEOUT(!Bar()->activeAction(), testmedia::kPatienceMs);
    }

    // Alt held for a combination is not a lone Alt.
    void altWithAnotherKeyDoesNothing()
    {
        FocusOn("list");
        QTest::keyPress(KeyWindow(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(KeyWindow(), Qt::Key_X, Qt::AltModifier);
        QTest::keyRelease(KeyWindow(), Qt::Key_Alt, Qt::NoModifier);
        QTest::qWait(50);
        QVERIFY(!Bar()->activeAction());
    }

    void openingTheOpenDialog_data()
    {
        QTest::addColumn<Qt::Key>("opener");
        QTest::newRow("Down") << Qt::Key_Down;
        QTest::newRow("Enter") << Qt::Key_Return;
    }

    // F10, then Down or Enter opens "Меню" with its first item, "Открыть", current; Enter runs it.
    void openingTheOpenDialog()
    {
        QFETCH(Qt::Key, opener);
        FocusOn("video");
        EnterKeyboardMode("F10");
        Press(opener);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activePopupWidget(), Title(0)->menu(), testmedia::kPatienceMs);
        QTRY_COMPARE_WITH_TIMEOUT(Title(0)->menu()->activeAction(), testmedia::OpenItem(), testmedia::kPatienceMs);
        bool shown = false;
        AnswerFileDialog([&] { Press(Qt::Key_Return); },
                         [&](QFileDialog* d) {
                             shown = true;
                             d->reject();
                         });
        QVERIFY(shown);
        QCOMPARE(Form1->list->Items().Count(), 0);
    }
};

QTEST_MAIN(MenuKeyboardTest)
#include "tst_menu_keyboard.moc"
