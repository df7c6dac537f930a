// Under a Russian desktop the standard dialogs speak Russian, while the program's own texts stay
// exactly as they are. Run with LANG=ru_RU.UTF-8.
#include "tests/support/Patience.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MainWindowSteps.h"
#include "tests/support/MessageBoxAnswer.h"
#include "ui/Unit1.h"
#include <QLabel>
#include <QMenuBar>
#include <QtTest>

// Starts the real main window once, then reads texts off live widgets and compares them with
// literal Russian strings. The slots share no fields, only the window behind Form1, and each
// dialog or box is opened and answered within its own slot.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // If the locale did not take effect, the run stops here instead of failing later on every
        // dialog text.
        QCOMPARE(QLocale::system().language(), QLocale::Russian);
        testmedia::StartMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), testmedia::kPatienceMs));
    }

    void openDialogIsRussian()
    {
        QString title;
        QStringList buttons, labels;
        AnswerFileDialog(testmedia::ChooseOpen,
                         [&](QFileDialog* d) {
                             title = d->windowTitle();
                             // Button texts carry "&" before the shortcut letter, so it is
                             // stripped before comparing.
                             for (QAbstractButton* b : d->findChild<QDialogButtonBox*>()->buttons())
                                 buttons << b->text().remove('&');
                             for (QLabel* l : d->findChildren<QLabel*>())
                                 labels << l->text().remove('&');
                             d->reject();
                         });
        QCOMPARE(title, QString("Открыть"));
        // Button order depends on the platform's layout, so sorting fixes it: "Открыть" precedes
        // "Отмена" because they first differ at the third letter, where "к" sorts before "м".
        buttons.sort();
        QCOMPARE(buttons, QStringList({"Открыть", "Отмена"}));
        QVERIFY2(labels.contains("Имя файла:"), qPrintable(labels.join(" | ")));
    }

    // Qt's Russian catalogue keeps "OK" as it is, so only the text can be told apart here.
    void aboutTextIsTheProgramsOwn()
    {
        // Must exist before the box is asked for, so that it is there to answer it.
        testmedia::MessageBoxAnswerer answerer;
        testmedia::ChooseAbout();
        QCOMPARE(answerer.Boxes().size(), 1u);
        QVERIFY(answerer.Texts().front().startsWith("Kavrel 1.0\nАвтор "));
    }

    void captionsStayAsTheyAre()
    {
        const QList<QAction*> top = Form1->Window()->menuBar()->actions();
        QCOMPARE(top[0]->text(), QString("Меню"));
        QCOMPARE(top[1]->text(), QString("Справка"));
        QCOMPARE(testmedia::OpenItem()->text(), QString("Открыть"));
        QCOMPARE(Form1->Window()->windowTitle(), QString("Kavrel"));
    }
};

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
