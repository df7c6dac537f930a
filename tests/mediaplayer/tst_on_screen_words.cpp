// What the player writes over the picture is in the window's language: each key's message, as the
// real engine fills it in after the real key, and the failed-file notice with its reason.
#include "platform/mediaplayer/engine/EngineNames.h"
#include "tests/support/ActingBindings.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include "tests/support/VideoInput.h"
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace testmedia;

namespace {

// The message a key's binding shows: the text of its show-text, before the engine fills it in.
QString ShownBy(const QString& command)
{
    static const QRegularExpression shown(R"re(show-text "(.*)"\s*$)re");
    return shown.match(command).captured(1);
}

} // namespace

class OnScreenWordsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string film_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const std::string video = dir_.filePath("blue.y4m").toStdString();
        WriteColourVideo(video, Qt::blue, 30.0);
        film_ = dir_.filePath("two-tracks.mkv").toStdString();
        QVERIFY(RunFfmpeg({"-i", QString::fromStdString(video), "-f", "lavfi", "-i", "sine=frequency=300:duration=30",
                           "-f", "lavfi", "-i", "sine=frequency=600:duration=30", "-map", "0:v", "-map", "1:a",
                           "-map", "2:a", "-c:v", "mpeg4", "-c:a", "flac", "-metadata:s:a:1", "language=rus",
                           "-t", "30", QString::fromStdString(film_)}));
    }

    void keysSayWhatTheyDid_data()
    {
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<QString>("key"); // the engine's name of the last, whose message is read
        QTest::addColumn<QString>("words"); // a pattern of the whole message
        QTest::newRow("quieter") << QList<QKeyCombination>{Qt::Key_9} << "9" << "Громкость: 48%";
        QTest::newRow("louder") << QList<QKeyCombination>{Qt::Key_0, Qt::Key_0} << "0" << "Громкость: 54%";
        QTest::newRow("mute") << QList<QKeyCombination>{Qt::Key_M} << "m" << "Без звука";
        QTest::newRow("sound again") << QList<QKeyCombination>{Qt::Key_M, Qt::Key_M} << "m" << "Звук включён";
        QTest::newRow("next sound track") << QList<QKeyCombination>{Qt::Key_NumberSign} << "SHARP" << "Звук: дорожка 2 \\(rus\\)";
        QTest::newRow("no sound track") << QList<QKeyCombination>{Qt::Key_NumberSign, Qt::Key_NumberSign} << "SHARP" << "Звук: нет";
        QTest::newRow("faster") << QList<QKeyCombination>{Qt::Key_BracketRight} << "]" << "Скорость: 1\\.10";
        QTest::newRow("subtitles earlier") << QList<QKeyCombination>{Qt::Key_Z} << "z" << "Задержка субтитров: -100 ms";
        QTest::newRow("file loop") << QList<QKeyCombination>{Qt::SHIFT | Qt::Key_L} << "L" << "Повтор файла включён";
        QTest::newRow("A-B loop from here") << QList<QKeyCombination>{Qt::Key_L} << "l" << "Начало отрезка \\d\\d:\\d\\d:\\d\\d";
        QTest::newRow("no subtitles") << QList<QKeyCombination>{Qt::Key_J} << "j" << "Субтитры: нет";
    }

    void keysSayWhatTheyDid()
    {
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(QString, key);
        QFETCH(QString, words);
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(film_), S_OK);
        QVERIFY(WaitUntilPlaying(player.Probe(), film_));
        const QString shown = ShownBy(ActingBindings(player.Probe())[key]);
        QVERIFY2(!shown.isEmpty(), qPrintable(key + " shows the engine's own message"));
        for (const QKeyCombination k : keys)
            PressKey(player.Probe().InputTarget(), k.key(), k.keyboardModifiers());
        const QRegularExpression expected(QRegularExpression::anchoredPattern(words));
        QString said;
        const bool saysIt = WaitUntil([&] {
            said = QString::fromStdString(player.Probe().Expanded(shown.toUtf8().constData()).value_or(""));
            return expected.match(said).hasMatch();
        });
        QVERIFY2(saysIt, qPrintable("it says: " + said));
    }

    // The engine's reason too: a file it does not recognise.
    void failedFileNoticeInOurWords()
    {
        const std::string broken = dir_.filePath("broken.mkv").toStdString();
        QFile file(QString::fromStdString(broken));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(broken), S_OK);
        QVERIFY(WaitUntil([&] { return !player.Probe().FailureShown().empty(); }));
        QCOMPARE(QString::fromStdString(player.Probe().FailureShown()), QString("Не удаётся воспроизвести файл\nФормат файла не распознан"));
    }
};

QTEST_MAIN(OnScreenWordsTest)
#include "tst_on_screen_words.moc"
