// A subtitle file is judged by what it puts on screen at once, read from its own timings, and by its
// size; ordinary files, however long, pass.
#include "platform/mediaplayer/control/SubtitleWeight.h"
#include <QtTest>

using mediaplayer::WhySubtitleTextIsTooHeavy;

namespace {

std::string Ass(const std::string& format, int lines, const std::string& start, const std::string& end)
{
    std::string s = "[Script Info]\nScriptType: v4.00+\n\n[Events]\nFormat: " + format + "\n";
    for (int i = 0; i < lines; ++i)
        s += format.starts_with("Layer") ? "Dialogue: 0," + start + "," + end + ",Default,,0,0,0,,Text, with a comma\r\n"
                                         : "Dialogue: " + end + ",Default," + start + ",Text\n";
    return s;
}

std::string SubRip(int cues, bool together, std::size_t textBytes = 5)
{
    std::string s;
    for (int i = 0; i < cues; ++i) {
        const int from = together ? 0 : i;
        s += std::to_string(i + 1) + "\n00:00:0" + std::to_string(from % 10) + ",000 --> 00:00:0" + std::to_string(from % 10)
             + ",900\n" + std::string(textBytes, 'w') + "\n\n";
    }
    return s;
}

} // namespace

class SubtitleWeightTest : public QObject {
    Q_OBJECT

private slots:
    void judged_data()
    {
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<QString>("why"); // how the reason begins; "" when it passes
        const std::string standard = "Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text";
        QTest::newRow("ASS, 1 000 at once") << Ass(standard, 1000, "0:00:00.00", "0:01:00.00") << "";
        QTest::newRow("ASS, 1 001 at once") << Ass(standard, 1001, "0:00:00.00", "0:01:00.00")
                                            << "на экране сразу больше 1000 строк (строка 1006)";
        QTest::newRow("ASS, never on screen") << Ass(standard, 5000, "0:01:00.00", "0:00:00.00") << "";
        QTest::newRow("ASS, its own field order") << Ass("End, Style, Start, Text", 1001, "0:00:00.00", "0:01:00.00")
                                                  << "на экране сразу больше 1000 строк";
        QTest::newRow("SubRip, 5 000 one after another") << SubRip(5000, false) << "";
        QTest::newRow("SubRip, 1 001 at once") << SubRip(1001, true) << "на экране сразу больше 1000 строк";
        QTest::newRow("SubRip, 40 KiB of text at once") << SubRip(10, true, 4096) << "на экране сразу больше 32 КиБ текста";
        std::string vtt = "WEBVTT\n\n";
        for (int i = 0; i < 1001; ++i)
            vtt += "00:00.000 --> 01:00.000 line:0 align:start\nwords\n\n";
        QTest::newRow("WebVTT, cue settings") << vtt << "на экране сразу больше 1000 строк";
        QTest::newRow("larger than 8 MiB") << std::string(mediaplayer::kLargestSubtitleFile + 1, 'x') << "файл больше 8 МиБ";
        QTest::newRow("no timings at all") << std::string("just some words\n--> and an arrow\n") << "";
    }

    void judged()
    {
        QFETCH(std::string, bytes);
        QFETCH(QString, why);
        const auto reason = WhySubtitleTextIsTooHeavy(bytes);
        if (why.isEmpty())
            QVERIFY2(!reason, reason ? reason->c_str() : "");
        else
            QVERIFY2(reason && QString::fromStdString(*reason).startsWith(why), reason ? reason->c_str() : "passed");
    }
};

QTEST_GUILESS_MAIN(SubtitleWeightTest)
#include "tst_subtitle_weight.moc"
