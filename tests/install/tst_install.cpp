// The installed layout as a desktop, a software centre and apt see it: `cmake --install` into a
// temporary prefix must give a desktop entry and metainfo that their validators accept and that
// point at each other and at the icons, every icon size of the theme, and a .deb that depends on
// the engine library the program loads at run time.
#include "tests/support/ChildRun.h"
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using namespace std::chrono_literals;

// Carries a tool's verdict together with its text, so that a failed check can print what the tool
// said.
struct Result {
    bool succeeded = false;
    QString output; // standard output and error together
};

Result Run(const QString& program, const QStringList& args)
{
    // Merging the channels puts a tool's error messages into the text that failing checks print.
    // The deadline is long because installing and packaging go through this call too.
    const testmedia::ChildRun run =
        testmedia::RunChild(program, args, {.channels = QProcess::MergedChannels, .deadline = 240s});
    return {run.Succeeded(), (run.finished ? QString() : "timed out\n") + QString::fromLocal8Bit(run.out)};
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in: here that
// is the test itself, which then stops. The argument is evaluated once, and the reference keeps a
// temporary result alive until the check is done.
#define RUN_OK(result)                                                                                  \
    do {                                                                                                \
        const Result& r_ = (result);                                                                    \
        QVERIFY2(r_.succeeded, qPrintable(r_.output));                                                 \
    } while (false)

// The value of `key` in a desktop entry's text.
QString EntryValue(const QString& entry, const QString& key)
{
    // Multiline mode lets ^ and $ match at each line, so "Icon" finds "Icon=x" but not "X-Icon=x".
    // The first match wins, and a missing key gives an empty string.
    const auto match = QRegularExpression("^" + key + "=(.*)$", QRegularExpression::MultilineOption).match(entry);
    return match.hasMatch() ? match.captured(1) : QString();
}

// A file that cannot be opened reads as empty text, so the caller's comparison fails instead of
// this function reporting an error.
QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

class InstallTest : public QObject {
    Q_OBJECT

    QTemporaryDir prefix_;
    // These paths are empty until initTestCase fills them; the tests and their data functions rely
    // on that order.
    QString share_;
    QString desktopFile_;
    QString metainfoFile_;

private slots:
    // Qt Test runs this before the other tests and skips them if it fails, so nothing is checked
    // against a half-installed prefix.
    void initTestCase()
    {
        QVERIFY(prefix_.isValid());
        RUN_OK(Run(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", prefix_.path()}));
        share_ = prefix_.filePath("share");
        desktopFile_ = share_ + "/applications/" APP_ID ".desktop";
        metainfoFile_ = share_ + "/metainfo/" APP_ID ".metainfo.xml";
    }

    void validatorsAccept_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("desktop entry") << "desktop-file-validate" << QStringList{desktopFile_};
        // Without network access the result depends on the installed file alone, not on whether
        // its links can be reached.
        QTest::newRow("metainfo") << "appstreamcli" << QStringList{"validate", "--no-net", metainfoFile_};
    }

    void validatorsAccept()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        const Result r = Run(program, args);
        RUN_OK(r);
        // A validator can print a warning and still exit with zero, so its output is searched as
        // well as its exit status.
        QVERIFY2(!r.output.contains("error", Qt::CaseInsensitive) && !r.output.contains("warning", Qt::CaseInsensitive),
                 qPrintable(r.output));
    }

    void entryMetainfoAndIconsMeet()
    {
        const QString entry = ReadText(desktopFile_);
        QCOMPARE(EntryValue(entry, "Exec"), QString("kavrel"));
        QVERIFY(QFileInfo(prefix_.filePath("bin/kavrel")).isExecutable());
        // The icon name is taken from the entry itself and then looked up in the theme, so
        // renaming the icon on one side only fails here.
        const QString icon = EntryValue(entry, "Icon");
        QVERIFY2(QFile::exists(share_ + "/icons/hicolor/scalable/apps/" + icon + ".svg"), qPrintable(icon));
        QVERIFY(ReadText(metainfoFile_).contains("<launchable type=\"desktop-id\">" APP_ID ".desktop</launchable>"));
    }

    void everyIconSizeIsThere_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }

    void everyIconSizeIsThere()
    {
        QFETCH(int, size);
        // The second argument fills both %2 places: 48 gives "48x48".
        const QString path = QString("%1/icons/hicolor/%2x%2/apps/" APP_ID ".png").arg(share_).arg(size);
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(path + ": " + reader.errorString()));
        // The real pixel size must match the folder, since an icon of another size could otherwise
        // sit in it unnoticed.
        QCOMPARE(image.size(), QSize(size, size));
    }

    void scalableIconRenders()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath("natural.png");
        // No size is passed, so the picture comes out at the drawing's own size and the check
        // below shows whether the drawing is square.
        RUN_OK(Run(RSVG_CONVERT, {"--output", png, share_ + "/icons/hicolor/scalable/apps/" APP_ID ".svg"}));
        const QImage image(png);
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), image.height());
    }

    void packageDependsOnTheEngineLibrary()
    {
        QTemporaryDir out;
        RUN_OK(Run(CPACK_COMMAND, {"-G", "DEB", "--config", BUILD_DIR "/CPackConfig.cmake", "-B", out.path()}));
        const QStringList debs = QDir(out.path()).entryList({"kavrel_*.deb"});
        // Exactly one package must match, which also makes the first() below valid.
        QCOMPARE(debs.size(), 1);
        const QString deb = out.filePath(debs.first());

        const Result depends = Run("dpkg-deb", {"--field", deb, "Depends"});
        RUN_OK(depends);
        // The name must be a whole entry: at the start or after ", ", and followed by a space, a
        // comma or the end. For a package "libx2", "libc6, libx2 (>= 1)" matches but "libx2-dev"
        // does not. The tool that derives dependencies sees only linked libraries, so one loaded
        // at run time has to be declared separately.
        QVERIFY2(QRegularExpression("(^|, )" ENGINE_PACKAGE "( |,|$)").match(depends.output.trimmed()).hasMatch(),
                 qPrintable(depends.output));
        QVERIFY2(depends.output.contains("libqt6widgets6"), qPrintable(depends.output)); // from shlibdeps
        const Result recommends = Run("dpkg-deb", {"--field", deb, "Recommends"});
        // Compared as a whole, so an added, dropped or reordered package fails.
        QCOMPARE(recommends.output.trimmed(), QString("qt6-wayland, qt6-translations-l10n"));

        RUN_OK(Run("dpkg-deb", {"--extract", deb, out.filePath("root")}));
        const Result binary = Run("file", {"--brief", out.filePath("root/usr/bin/kavrel")});
        // The comma matters: for an unstripped program the tool prints ", not stripped", which
        // contains "stripped" but not ", stripped".
        QVERIFY2(binary.output.contains(", stripped"), qPrintable(binary.output));
    }
};

QTEST_MAIN(InstallTest)
#include "tst_install.moc"
