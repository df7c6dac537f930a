// The list's text follows the screen: 11 pixels high with 13-pixel rows at 96 dpi, as described,
// scaled by the screen's resolution and the desktop's scale factor. Each run states the scale it
// expects in KAVREL_EXPECTED_TEXT_SCALE (see CMakeLists.txt).
#include "tests/support/Patience.h"
#include "tests/support/MainWindowStart.h"
#include "ui/Unit1.h"
#include <QListWidget>
#include <QtTest>

class TextSizeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testmedia::StartMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), testmedia::kPatienceMs));
    }

    void textAndRowsFollowTheScreen()
    {
        const double scale = qEnvironmentVariable("KAVREL_EXPECTED_TEXT_SCALE").toDouble();
        QVERIFY2(scale > 0, "KAVREL_EXPECTED_TEXT_SCALE is not set");
        Form1->list->Items().Add("/media/Фильм.mkv");
        auto* view = static_cast<QListWidget*>(Form1->list->Widget());
        const double devicePixels = view->devicePixelRatioF();

        const double text = QFontInfo(view->font()).pixelSize() * devicePixels;
        const double row = view->visualItemRect(view->item(0)).height() * devicePixels;
        QVERIFY2(qAbs(text - 11 * scale) <= 0.5, qPrintable(QString("text %1 px").arg(text)));
        QVERIFY2(qAbs(row - 13 * scale) <= 0.5, qPrintable(QString("row %1 px").arg(row)));
    }
};

QTEST_MAIN(TextSizeTest)
#include "tst_text_size.moc"
