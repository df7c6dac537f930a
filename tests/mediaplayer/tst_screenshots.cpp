// The engine's screenshot key saves into the user's Pictures folder as the desktop names it, and
// nowhere else: not into the working directory, which is the home folder when started from a menu.
// No screenshot key writes more than one file a press (the engine's own Alt+s would write one for
// every frame).
#include "tests/support/ColourMatch.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include "tests/support/VideoInput.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace testmedia;

class ScreenshotsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string video_, longVideo_;
    QString longShot_; // what the long-named film's first picture is called
    const QColor colour_{30, 160, 60};

    static QStringList Entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        video_ = dir_.filePath("meadow.y4m").toStdString();
        WriteColourVideo(video_, colour_, 30.0);
        // 254 bytes, the file system allowing 255: the picture's name is cut at a character's
        // edge, and the "%" is the name's, not the engine's template's.
        const QString film = "50%-" + QString(123, QChar(0x444)); // 4 + 246 bytes
        longVideo_ = QFile::encodeName(dir_.filePath(film + ".y4m")).toStdString();
        WriteColourVideo(longVideo_, colour_, 10.0);
        longShot_ = film.left(4 + 120) + "-0001.jpg"; // 244 bytes of the film's name, then 9
    }

    void keyPressLandsInPictures_data()
    {
        QTest::addColumn<QByteArray>("userDirs"); // the desktop's user-dirs.dirs; empty: none
        QTest::addColumn<QString>("pictures");    // relative to the home folder
        QTest::addColumn<std::string>("film");
        QTest::addColumn<QString>("shot");
        QTest::newRow("named by the desktop") << QByteArray("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n") << "Bilder" << video_
                                              << "meadow-0001.jpg";
        QTest::newRow("named by an absolute path") << QByteArray("XDG_PICTURES_DIR=\"HOMEPATH/Fotos\"\n") << "Fotos"
                                                   << video_ << "meadow-0001.jpg";
        QTest::newRow("not named") << QByteArray() << "Pictures" << video_ << "meadow-0001.jpg";
        QTest::newRow("film's name near the limit") << QByteArray() << "Pictures" << longVideo_ << longShot_;
    }

    void keyPressLandsInPictures()
    {
        QFETCH(QByteArray, userDirs);
        QFETCH(QString, pictures);
        QFETCH(std::string, film);
        QFETCH(QString, shot);
        QTemporaryDir home, config, work;
        QVERIFY(home.isValid() && config.isValid() && work.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        if (!userDirs.isEmpty()) {
            QFile file(config.filePath("user-dirs.dirs"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(userDirs.replace("HOMEPATH", QFile::encodeName(home.path())));
        }
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));

        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(film), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), film));
        PressKey(player.Probe().InputTarget(), Qt::Key_S);

        const QString folder = home.filePath(pictures);
        QVERIFY(WaitUntil([&] { return !Entries(folder).isEmpty(); }));
        const QString written = folder + "/" + shot;
        QVERIFY2(WaitUntil([&] { return !QImage(written).isNull(); }), qPrintable(Entries(folder).join(' ')));
        const QImage image(written);
        QCOMPARE(image.size(), QSize(320, 240)); // the film's own picture, not the window
        const QColor centre = CentreColour(image);
        QVERIFY2(NearColour(centre, colour_), qPrintable(centre.name()));
        QCOMPARE(Entries(folder), QStringList{shot});
        QCOMPARE(Entries(work.path()), QStringList{});
        QVERIFY(QDir::setCurrent(previous));
    }

    void eachPressWritesAtMostOneFile_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("s") << Qt::KeyboardModifiers();
        QTest::newRow("Shift+s") << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Ctrl+s") << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Alt+s") << Qt::KeyboardModifiers(Qt::AltModifier);
    }

    void eachPressWritesAtMostOneFile()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QTemporaryDir home, config;
        QVERIFY(home.isValid() && config.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));

        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(video_), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), video_));
        const double pressedAt = std::stod(player.Probe().Property(property::kPlaybackTime).value_or("0"));
        PressKey(player.Probe().InputTarget(), Qt::Key_S, modifiers);
        // A second of film: 25 frames, each one a file if the key wrote every frame.
        QVERIFY(WaitUntil([&] {
            const auto time = player.Probe().Property(property::kPlaybackTime);
            return time && std::stod(*time) > pressedAt + 1.0;
        }));
        const QStringList written = Entries(home.filePath("Pictures"));
        QVERIFY2(written.size() <= 1, qPrintable(written.join(' ')));
    }
};

QTEST_MAIN(ScreenshotsTest)
#include "tst_screenshots.moc"
