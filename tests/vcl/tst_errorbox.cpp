// The application's error box: the full-stop rule and the real message box it shows.
#include "platform/vcl/Forms.h"
#include "tests/support/MessageBoxAnswer.h"
#include <QtTest>

using testmedia::MessageBoxAnswerer;

// Calls the application's two error entry points directly: ShowException with a message, and
// HandleException with a caught exception of any type. A MessageBoxAnswerer is created before each
// call, since it has to be in place to answer the modal box, and its record of text, title, icon
// and buttons is what the tests compare. The title comes from the one set in initTestCase.
class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Application->Initialize();
        Application->Title = "Kavrel";
    }

    // In these rows a full stop is added after a letter, a digit or a question mark, but not after
    // a full stop, exclamation mark, comma or closing parenthesis. An empty message stays empty.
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
        // The last letter takes two bytes in UTF-8, so this covers an ending that is not a single
        // ASCII character.
        QTest::newRow("cyrillic letter") << "Ошибка" << "Ошибка.";
        QTest::newRow("empty") << "" << "";
    }

    void boxShowsMessageWithFullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        MessageBoxAnswerer boxes;
        Application->ShowException(Exception(message.toStdString()));
        QCOMPARE(boxes.Boxes().size(), 1u);
        const auto& box = boxes.Boxes().front();
        QCOMPARE(box.text, shown);
        QCOMPARE(box.title, QString("Kavrel"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        // The count and the comparison below together pin the box to a lone OK button.
        QCOMPARE(box.buttons, 1);
        QCOMPARE(box.standardButtons, QMessageBox::Ok);
    }

    void handlerFailuresReachTheBoxAndTheLoopGoesOn()
    {
        MessageBoxAnswerer boxes;
        Application->HandleException(std::make_exception_ptr(EListError("List index out of bounds (5)")));
        // An int carries no message, so the box appears with empty text; that it appears at all
        // shows the first failure did not stop the handling.
        Application->HandleException(std::make_exception_ptr(42));
        QCOMPARE(boxes.Texts(), QStringList({"List index out of bounds (5)", ""}));
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "tst_errorbox.moc"
