// The application's error box: the full-stop rule and the real message box it shows.
#include "platform/vcl/Forms.h"
#include "tests/common/ModalWatcher.h"
#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Application->Initialize();
        Application->Title = "Kavrel";
    }

    void boxShowsMessageWithFullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("full stop") << "Class not registered." << "Class not registered.";
        QTest::newRow("exclamation") << "Stop!" << "Stop!";
        QTest::newRow("comma") << "odd," << "odd,";
        QTest::newRow("parenthesis") << "List index out of bounds (-1)" << "List index out of bounds (-1)";
        QTest::newRow("question") << "Why?" << "Why?.";
        QTest::newRow("digit") << "OLE error 80004005" << "OLE error 80004005.";
        QTest::newRow("letter") << "Class not registered" << "Class not registered.";
        QTest::newRow("cyrillic letter") << "Ошибка" << "Ошибка.";
        QTest::newRow("empty") << "" << "";
    }

    void boxShowsMessageWithFullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QAbstractButton*> buttons;
        bool okIsOnlyStandardButton = false;
        ModalWatcher watcher([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            buttons = box->buttons();
            okIsOnlyStandardButton = box->standardButtons() == QMessageBox::Ok;
            box->button(QMessageBox::Ok)->click();
        });
        Application->ShowException(Exception(message.toStdString()));
        QCOMPARE(watcher.Seen(), 1);
        QCOMPARE(text, shown);
        QCOMPARE(title, QString("Kavrel"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons.size(), 1);
        QVERIFY(okIsOnlyStandardButton);
    }

    void handlerFailuresReachTheBoxAndTheLoopGoesOn()
    {
        QStringList texts;
        ModalWatcher first([&](QWidget* w) {
            texts << static_cast<QMessageBox*>(w)->text();
            static_cast<QMessageBox*>(w)->accept();
        });
        Application->HandleException(std::make_exception_ptr(EListError("List index out of bounds (5)")));
        ModalWatcher second([&](QWidget* w) {
            texts << static_cast<QMessageBox*>(w)->text();
            static_cast<QMessageBox*>(w)->accept();
        });
        Application->HandleException(std::make_exception_ptr(42));
        QCOMPARE(texts, QStringList({"List index out of bounds (5)", ""}));
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "tst_errorbox.moc"
