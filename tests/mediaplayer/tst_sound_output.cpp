// The outputs the engine tries for a file's sound: its own for each sound system, then, with no
// sound device at all (as on this machine), the null output. Never SDL's: its ALSA backend, shut
// down after failing, waits for a thread of its own that sleeps 100 ms at a time, and the engine
// opens the sound before it shows a file's first frame.
#include "platform/mediaplayer/engine/EngineLog.h"
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

using namespace testmedia;

class SoundOutputTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::vector<std::string> tried_; // the outputs, in the order the engine tried them

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        mediaplayer::WatchEngineLog("v", [this](const std::string& line) {
            const std::string trying = "ao: Trying audio driver '";
            if (line.rfind(trying, 0) == 0)
                tried_.push_back(line.substr(trying.size(), line.find('\'', trying.size()) - trying.size()));
        });
    }

    void soundOpensWithoutSdl()
    {
        const std::string tone = dir_.filePath("tone.ogg").toStdString();
        WriteTone(tone);
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QCOMPARE(player.Open(tone), S_OK);
        std::optional<std::string> output;
        QVERIFY(WaitForProperty(player.Probe(), "current-ao", [&](const auto& ao) { return (output = ao).has_value(); }));
        // The engine's log comes through the same event loop, after the output it names opened.
        QTRY_VERIFY_WITH_TIMEOUT(!tried_.empty() && tried_.back() == *output, kPatienceMs);
        QVERIFY2(std::find(tried_.begin(), tried_.end(), "sdl") == tried_.end(), "SDL's output was tried");
    }
};

QTEST_MAIN(SoundOutputTest)
#include "tst_sound_output.moc"
