// Broken and odd files, one after another, through the Open command and its dialog in one run:
// after each the window still answers, the list holds exactly the paths chosen, the file ends in
// playback or in the failed-file notice (playlists that lead back to themselves, FIFOs beside a
// film), and once the file is closed the program goes back to idle. The stalls are timed from a
// thread of their own, so a freeze shows even while the test itself waits; each row prints them for
// bench/stalls.
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MainWindowSteps.h"
#include "tests/support/QuietSecond.h"
#include "tests/support/StallWatch.h"
#include <QtTest>
#include <cerrno>
#include <random>
#include <sys/stat.h>

using namespace std::chrono_literals;
using testmedia::WaitForProperty;
using testmedia::WaitUntil;
namespace property = mediaplayer::property;

namespace {

// What happens to the file beyond being chosen.
enum class Twist {
    None,
    DeletedAfterChoosing,
    FifoNobodyWrites, // the engine waits for data as long as the user lets it
    FifoFedAFilm,     // another program writes a film into it
};

// One file of the storm and what must come of it. A row names the fields it needs; the others keep
// their initializers.
struct Row {
    QString path = {};
    Twist twist = Twist::None;
    QString notice = {};   // a pattern the failed-file notice must match; empty: no notice expected
    QString plays = {};    // the file that must end up playing; empty: playing or idle
    QString external = {}; // a track of this type that must come from a file beside it
};

void AddRow(const QString& name, const Row& row)
{
    QTest::newRow(qPrintable(name)) << row;
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

void MakeFifo(const QString& path)
{
    QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0 || errno == EEXIST);
}

// A folder of its own for a row, so what lies beside its file is only what the row puts there.
QString Folder(const QTemporaryDir& dir, const QString& name)
{
    QDir(dir.path()).mkpath(name);
    return dir.filePath(name);
}

} // namespace

Q_DECLARE_METATYPE(Row)

class MediaStormTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<testmedia::StallWatch> watch_;
    ComPtr<IPlayerProbe> probe_;
    QString mp4_, mkv_, mp3_;

    std::vector<std::string> Entries() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < Form1->list->Items().Count(); ++i)
            out.push_back(Form1->list->Items()[i]);
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        mp4_ = dir_.filePath("source.mp4");
        mkv_ = dir_.filePath("source.mkv");
        mp3_ = dir_.filePath("source.mp3");
        const QStringList video{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-f", "lavfi", "-i",
                                "sine=frequency=330", "-t", "3", "-pix_fmt", "yuv420p", "-shortest"};
        QVERIFY(testmedia::RunFfmpeg(video + QStringList{"-c:v", "libx264", "-c:a", "aac", mp4_}));
        QVERIFY(testmedia::RunFfmpeg(video + QStringList{"-c:v", "mpeg4", "-c:a", "libvorbis", mkv_}));
        QVERIFY(testmedia::RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=550", "-t", "3", mp3_}));

        testmedia::StartMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), testmedia::kPatienceMs));
        QVERIFY(SUCCEEDED(testmedia::FormPlayer()->QueryControl(probe_)));
        QVERIFY(WaitUntil([&] { return probe_->EngineReady(); }));
        watch_ = std::make_unique<testmedia::StallWatch>();
    }

    void cleanupTestCase() { watch_.reset(); }

    void eachFileLeavesTheWindowAnsweringAndIdle_data()
    {
        QTest::addColumn<Row>("row");
        std::mt19937 random(20261215); // fixed: every run sees the same files
        const auto file = [&](const QString& name) { return dir_.filePath(name); };
        const auto make = [&](const QString& name, const QByteArray& bytes) {
            Put(file(name), bytes);
            AddRow(name, {.path = file(name)});
        };
        const auto randomBytes = [&](int n) {
            QByteArray b(n, '\0');
            for (char& c : b)
                c = char(random());
            return b;
        };
        const QByteArray mp4 = Bytes(mp4_), mkv = Bytes(mkv_), mp3 = Bytes(mp3_);

        make("empty.mp4", {});
        for (const auto& [name, source] : {std::pair{"mp4", mp4}, {"mkv", mkv}, {"mp3", mp3}}) {
            for (int i = 0; i < 3; ++i) {
                const int cut = int(random() % source.size());
                make(QString("cut-%1-at-%2.%3").arg(i).arg(cut).arg(name), source.left(cut));
            }
            QByteArray flipped = source;
            for (int i = 0; i < flipped.size() / 200; ++i)
                flipped[int(random() % flipped.size())] ^= char(1 << (random() % 8));
            make(QString("flipped.%1").arg(name), flipped);
            make(QString("header-then-zeros.%1").arg(name), source.left(4096) + QByteArray(1 << 20, '\0'));
            make(QString("random.%1").arg(name), randomBytes(256 * 1024));
        }
        make("text.mp4", QByteArray("This is not a film.\n").repeated(100));
        make("matroska.mp4", mkv);
        make("mpeg4-part14.mkv", mp4);
        make("mp3.avi", mp3);
        make("tiny.jpg", randomBytes(16));

        QVERIFY(testmedia::RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=640x480", "-frames:v", "1",
                                      file("image.png")}));
        QVERIFY(testmedia::RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=8000x8000", "-frames:v", "1",
                                      file("huge.png")}));
        QFile::remove(file("gone.mp4")); // rows named on the command line make the table again
        QVERIFY(QFile::copy(mp4_, file("gone.mp4")));
        for (const char* fifo : {"pipe.mp4", "fed.mkv"})
            MakeFifo(file(fifo));

        AddRow("fifo nobody writes to", {.path = file("pipe.mp4"), .twist = Twist::FifoNobodyWrites});
        AddRow("fifo nobody writes to, left open",
               {.path = file("pipe.mp4"), .twist = Twist::FifoNobodyWrites, .notice = "не открылся за"});
        AddRow("fifo fed a film", {.path = file("fed.mkv"), .twist = Twist::FifoFedAFilm});
        AddRow("/dev/zero", {.path = "/dev/zero"});
        AddRow("/dev/urandom", {.path = "/dev/urandom"});
        AddRow("deleted after choosing", {.path = file("gone.mp4"), .twist = Twist::DeletedAfterChoosing});
        AddRow("audio only", {.path = mp3_});
        AddRow("image", {.path = file("image.png")});
        AddRow("8000x8000 image", {.path = file("huge.png")});
        AddRow("playable", {.path = mp4_});
        AddPlaylistRows();
        AddBesideTheFilmRows();
    }

private:
    // Rows of the table below, made by its data function.
    void AddPlaylistRows()
    {
        const QString loop = "ведёт сам на себя";
        const QString loops = Folder(dir_, "loops");
        Put(loops + "/self.m3u", QFile::encodeName(loops + "/self.m3u") + "\n");
        AddRow("playlist naming itself", {.path = loops + "/self.m3u", .notice = loop});
        Put(loops + "/a.m3u", "#EXTM3U\nb.m3u\n");
        Put(loops + "/b.m3u", QFile::encodeName(loops + "/./a.m3u") + "\n");
        AddRow("playlists naming each other", {.path = loops + "/a.m3u", .notice = loop});

        const QString nested = Folder(dir_, "nested");
        for (int i = 0; i < 8; ++i)
            Put(nested + QString("/n%1.m3u").arg(i), QString("#EXTM3U\nn%1.m3u\n").arg(i + 1).toUtf8());
        Put(nested + "/n8.m3u", QFile::encodeName(mp4_) + "\n");
        AddRow("playlists nested 9 deep", {.path = nested + "/n0.m3u", .notice = "вложены глубже"});

        QByteArray missing;
        for (int i = 0; i < 100000; ++i)
            missing += QFile::encodeName(dir_.filePath(QString("gone/%1.mkv").arg(i))) + "\n";
        Put(dir_.filePath("missing.m3u"), missing);
        // Reading the 100 000 lines can itself outlast the open's few seconds on a busy machine
        // (under a sanitizer): then the open is given up instead, as the guard's time limit says.
        AddRow("100 000 missing entries", {.path = dir_.filePath("missing.m3u"),
                                           .notice = "подряд не удалось открыть|не открылся за"});

        const QString entry = Folder(dir_, "fifo-entry");
        MakeFifo(entry + "/pipe.mkv");
        Put(entry + "/list.m3u", "pipe.mkv\n" + QFile::encodeName(mp4_) + "\n");
        AddRow("fifo playlist entry", {.path = entry + "/list.m3u", .plays = mp4_});

        // Playlists may name files as URLs, escapes and all: the engine makes them paths.
        const QString urls = Folder(dir_, "fifo-url");
        MakeFifo(urls + "/pipe.mkv");
        Put(urls + "/list.m3u",
            "#EXTM3U\nfile://" + QFile::encodeName(urls) + "%2Fpipe.mkv\nfile://" + QFile::encodeName(mp4_) + "\n");
        AddRow("file URLs in a playlist", {.path = urls + "/list.m3u", .plays = mp4_});
    }

    void AddBesideTheFilmRows()
    {
        const QString sub = Folder(dir_, "sub");
        QVERIFY(QFile::copy(mkv_, sub + "/film.mkv") || QFile::exists(sub + "/film.mkv"));
        Put(sub + "/film.srt", "1\n00:00:00,000 --> 00:00:09,000\nHello\n");
        AddRow("subtitle beside the film", {.path = sub + "/film.mkv", .plays = sub + "/film.mkv", .external = "sub"});

        const QString cover = Folder(dir_, "cover");
        QVERIFY(QFile::copy(mp3_, cover + "/song.mp3") || QFile::exists(cover + "/song.mp3"));
        QVERIFY(testmedia::RunFfmpeg({"-f", "lavfi", "-i", "color=red:size=64x64", "-frames:v", "1",
                                      cover + "/cover.jpg"}));
        AddRow("cover beside the song",
               {.path = cover + "/song.mp3", .plays = cover + "/song.mp3", .external = "video"});

        const QString fifoSub = Folder(dir_, "fifo-sub");
        QVERIFY(QFile::copy(mkv_, fifoSub + "/film.mkv") || QFile::exists(fifoSub + "/film.mkv"));
        for (const char* name : {"/film.srt", "/film.en.ass"})
            MakeFifo(fifoSub + name);
        AddRow("fifo subtitle", {.path = fifoSub + "/film.mkv", .plays = fifoSub + "/film.mkv"});

        const QString fifoCover = Folder(dir_, "fifo-cover");
        QVERIFY(QFile::copy(mp3_, fifoCover + "/song.mp3") || QFile::exists(fifoCover + "/song.mp3"));
        for (const char* name : {"/song.jpg", "/cover.jpg", "/folder.jpg"})
            MakeFifo(fifoCover + name);
        AddRow("fifo cover", {.path = fifoCover + "/song.mp3", .plays = fifoCover + "/song.mp3"});

        // Ordered chapters whose second part lies in another file: the engine looks for it among the
        // films in the same folder.
        const QString segment = Folder(dir_, "fifo-segment");
        Put(segment + "/chapters.xml",
            "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry>"
            "<EditionFlagOrdered>1</EditionFlagOrdered>"
            "<ChapterAtom><ChapterUID>1</ChapterUID>"
            "<ChapterTimeStart>00:00:00.000</ChapterTimeStart><ChapterTimeEnd>00:00:02.000</ChapterTimeEnd>"
            "</ChapterAtom>"
            "<ChapterAtom><ChapterUID>2</ChapterUID>"
            "<ChapterSegmentUID format=\"hex\">0123456789abcdef0123456789abcdef</ChapterSegmentUID>"
            "<ChapterTimeStart>00:00:00.000</ChapterTimeStart><ChapterTimeEnd>00:00:01.000</ChapterTimeEnd>"
            "</ChapterAtom>"
            "</EditionEntry></Chapters>\n");
        QCOMPARE(QProcess::execute("mkvmerge",
                                   {"-q", "-o", segment + "/film.mkv", "--chapters", segment + "/chapters.xml", mkv_}),
                 0);
        MakeFifo(segment + "/part.mkv");
        AddRow("fifo linked segment", {.path = segment + "/film.mkv", .plays = segment + "/film.mkv"});
    }

private slots:
    void eachFileLeavesTheWindowAnsweringAndIdle()
    {
        QFETCH(Row, row);
        const std::string bytes = QFile::encodeName(row.path).toStdString();
        QProcess writer; // blocks until the engine opens the FIFO, ends when the engine lets go
        if (row.twist == Twist::FifoFedAFilm)
            writer.start("dd", {"if=" + mkv_, "of=" + row.path, "status=none"});

        // The stalls are timed while nothing asks the engine anything: a question waits for the
        // engine to finish what it is doing (decoding a huge frame, say) and would make the stall.
        watch_->Take();
        std::vector<std::string> expected = Entries();
        expected.push_back(bytes);
        testmedia::OpenThroughMenu(row.path);
        if (row.twist == Twist::DeletedAfterChoosing)
            QVERIFY(QFile::remove(row.path));
        QCOMPARE(Entries(), expected);
        QTest::qWait(1000);
        const auto opening = watch_->Take();
        QVERIFY2(opening < testmedia::kFrozen,
                 qPrintable(QString("opening froze the window for %1 ms").arg(opening.count())));

        // The engine deals with the file, however it ends: playing, stopped at its start, or back to idle.
        if (!row.notice.isEmpty()) {
            // Generous: 20 entries skipped one by one take seconds each under a sanitizer on a busy
            // machine, and without the guard the notice never comes at all.
            const QRegularExpression expected(row.notice);
            const auto shown = [&] {
                return expected.match(QString::fromStdString(probe_->FailureShown())).hasMatch();
            };
            QVERIFY2(WaitUntil(shown, 60s), probe_->FailureShown().c_str());
            QVERIFY(probe_->FailureShown().starts_with("Не удаётся воспроизвести файл\n"));
            QVERIFY(testmedia::WaitUntilIdle(*probe_.get()));
        } else if (!row.plays.isEmpty()) {
            QVERIFY(testmedia::WaitUntilPlaying(*probe_.get(), QFile::encodeName(row.plays).toStdString()));
            if (!row.external.isEmpty()) {
                const std::string track = "current-tracks/" + row.external.toStdString();
                QCOMPARE(probe_->Property((track + "/external").c_str()), std::optional<std::string>("yes"));
            }
        } else switch (row.twist) {
        case Twist::FifoNobodyWrites:
            QVERIFY(WaitForProperty(*probe_.get(), property::kPath, [&](const auto& p) { return p == bytes; }));
            QCOMPARE(probe_->Property(property::kIdleActive), std::optional<std::string>("no"));
            break;
        case Twist::FifoFedAFilm:
            QVERIFY(testmedia::WaitUntilPlaying(*probe_.get(), bytes));
            break;
        default: // or, played to its end, stopped at its start
            QVERIFY(WaitUntil([&] {
                const auto time = probe_->Property(property::kPlaybackTime);
                return (time && std::stod(*time) > 0.0) || probe_->Property(property::kIdleActive) == "yes"
                    || testmedia::StoppedAtStart(*probe_.get());
            }));
        }

        watch_->Take();
        testmedia::ChooseClose();
        QTest::qWait(300);
        const auto closing = watch_->Take();
        QVERIFY2(closing < testmedia::kFrozen,
                 qPrintable(QString("closing froze the window for %1 ms").arg(closing.count())));
        QVERIFY(testmedia::WaitUntilIdle(*probe_.get()));
        if (row.twist == Twist::FifoFedAFilm) // the engine has let go of its end
            QTRY_COMPARE_WITH_TIMEOUT(writer.state(), QProcess::NotRunning, testmedia::kPatienceMs);

        double used = 0;
        QVERIFY2(testmedia::WaitForQuietSecond(used, 30s),
                 qPrintable(QString("%1 s of CPU in the last second after closing").arg(used)));
        const auto idle = watch_->Take();
        qInfo("longest stall: opening=%lld closing=%lld idle=%lld ms", (long long)opening.count(),
              (long long)closing.count(), (long long)idle.count());
        QVERIFY2(idle < testmedia::kFrozen, qPrintable(QString("the idle window froze for %1 ms").arg(idle.count())));
    }
};

QTEST_MAIN(MediaStormTest)
#include "tst_media_storm.moc"
