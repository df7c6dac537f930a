// A broken install, where the engine library cannot be loaded. This test runs with a library path
// whose libmpv is a text file (see CMakeLists.txt), so the loader refuses it as it would a missing or
// damaged one. Open then shows the cause in the error box (the library, the loader's reason and
// the package that installs it), and standard error has said the same.
#include "platform/vcl/SysUtils.h"
#include "tests/support/Patience.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MainWindowSteps.h"
#include "tests/support/MessageBoxAnswer.h"
#include "ui/Unit1.h"
#include <QtTest>
#include <dlfcn.h>

namespace {
QStringList warnings;
QtMessageHandler passOn = nullptr;

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg)
        warnings << message;
    passOn(type, context, message);
}

// Until the player has given up on its engine, a new address is only kept for later.
bool AddressRefused()
{
    try {
        testmedia::FormPlayer()->URL = u"/nonexistent/waiting.wav";
        return false;
    } catch (const EOleSysError&) {
        return true;
    }
}
} // namespace

class MissingEngineTest : public QObject {
    Q_OBJECT

private slots:
    void openNamesTheLibraryTheReasonAndThePackage()
    {
        // What the loader says in this process for the same name: the reason the user must see.
        QVERIFY(!dlopen(ENGINE_SONAME, RTLD_NOW | RTLD_LOCAL));
        const QString reason = QString::fromLocal8Bit(dlerror());
        QVERIFY(reason.contains(ENGINE_SONAME));

        passOn = qInstallMessageHandler(Collect);
        testmedia::StartMainWindow();
        QTRY_VERIFY_WITH_TIMEOUT(AddressRefused(), testmedia::kPatienceMs);

        QTemporaryFile file;
        QVERIFY(file.open());
        testmedia::MessageBoxAnswerer boxes;
        testmedia::OpenThroughMenu(file.fileName());

        QCOMPARE(boxes.Boxes().size(), 1u);
        const testmedia::ShownBox& box = boxes.Boxes().front();
        QCOMPARE(box.title, QString("Kavrel"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        for (const QString& part : {QString(ENGINE_SONAME " could not be loaded: ") + reason,
                                    QString("Debian package " ENGINE_PACKAGE ".")})
            QVERIFY2(box.text.contains(part), qPrintable(box.text));
        QCOMPARE(Form1->list->Items().Count(), 0);

        const QString said = warnings.filter(reason).join('\n');
        QVERIFY2(said.contains("Debian package " ENGINE_PACKAGE), qPrintable(warnings.join('\n')));
    }
};

QTEST_MAIN(MissingEngineTest)
#include "tst_missing_engine.moc"
