// Files dropped from the desktop on the player or on the list open as Open opens them: the first one
// plays and its path joins the list, byte for byte. Anything but local files is refused, and a
// refused web address never makes the program connect: a loopback listener stands where it points.
#include "tests/support/EngineWait.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MainWindowSteps.h"
#include "ui/Unit1.h"
#include <QListWidget>
#include <QMimeData>
#include <QWindow>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <cstdio>

using testmedia::WaitUntilIdle;
using testmedia::WaitUntilPlaying;
namespace property = mediaplayer::property;

namespace {

struct DropAnswer {
    bool entered = false, moved = false, dropped = false;
    Qt::DropAction action = Qt::IgnoreAction; // what the source is told was done with its files
};

// What a file manager offers: it moves the file itself when told the drop was a move.
constexpr Qt::DropActions kFileManagerOffer = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// What a drag from a file manager does as it enters `window` at `at`, moves there and is let go: the
// window system hands each step to the window under the pointer.
DropAnswer Drop(QWindow* window, QPoint at, const QList<QUrl>& urls, Qt::DropActions offered = kFileManagerOffer)
{
    QMimeData data;
    data.setUrls(urls);
    DropAnswer answer;
    answer.entered = QWindowSystemInterface::handleDrag(window, &data, at, offered, Qt::LeftButton, {}).isAccepted();
    answer.moved = QWindowSystemInterface::handleDrag(window, &data, at + QPoint(1, 1), offered, Qt::LeftButton, {}).isAccepted();
    if (answer.moved) {
        const QPlatformDropQtResponse dropped =
            QWindowSystemInterface::handleDrop(window, &data, at + QPoint(1, 1), offered, Qt::LeftButton, {});
        answer.dropped = dropped.isAccepted();
        answer.action = dropped.acceptedAction();
    } else { // the user lets go over a "no drop" pointer: the drag just leaves
        QWindowSystemInterface::handleDrag(window, nullptr, at, offered, Qt::NoButton, {});
    }
    return answer;
}

// Over `target`: X11 hands a drag to the top-level window, which finds the control under the pointer.
DropAnswer Drop(QWidget* target, const QList<QUrl>& urls, Qt::DropActions offered = kFileManagerOffer)
{
    return Drop(target->window()->windowHandle(), target->mapTo(target->window(), target->rect().center()), urls, offered);
}

} // namespace

class DropTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QTcpServer listener_;
    int connections_ = 0;
    ComPtr<IPlayerProbe> probe_;
    int firstRow_ = 0;

    std::vector<std::string> Entries() const
    {
        std::vector<std::string> out;
        for (int i = firstRow_; i < Form1->list->Items().Count(); ++i)
            out.push_back(Form1->list->Items()[i]);
        return out;
    }

    // Over the video itself, whichever way it is drawn, or over the list's rows.
    QWidget* Target(const QString& name)
    {
        return name == "player" ? probe_->VideoWidget() : static_cast<QListWidget*>(Form1->list->Widget())->viewport();
    }

    std::string Video(const QString& relative, QColor colour)
    {
        const std::string path = QFile::encodeName(dir_.filePath(relative)).toStdString();
        testmedia::WriteColourVideo(path, colour);
        return path;
    }

    static QUrl Url(const std::string& path) { return QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkpath("Папка с фильмами"));
        QVERIFY(listener_.listen(QHostAddress::LocalHost));
        connect(&listener_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* peer = listener_.nextPendingConnection()) {
                ++connections_;
                peer->deleteLater();
            }
        });
        testmedia::StartMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), testmedia::kPatienceMs));
        QVERIFY(SUCCEEDED(testmedia::FormPlayer()->QueryControl(probe_)));
        QVERIFY(testmedia::WaitUntil([&] { return probe_->EngineReady(); })); // the video is in place
    }

    // As the program ends: the forms go before the toolkit they live in.
    void cleanupTestCase() { DoneApplication(); }

    void init()
    {
        testmedia::ChooseClose();
        QVERIFY(WaitUntilIdle(*probe_.get()));
        firstRow_ = Form1->list->Items().Count();
    }

    void localFilesOpenTheFirst_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<std::vector<std::string>>("files");
        const std::string red = Video("red.y4m", Qt::red), green = Video("green.y4m", Qt::green);
        const std::string cyrillic = Video("Папка с фильмами/Фильм №1 «ёж».y4m", Qt::blue);
        for (const QString target : {"player", "list"}) {
            const QByteArray t = target.toUtf8();
            QTest::newRow(t + ", one file") << target << std::vector<std::string>{red};
            QTest::newRow(t + ", two files") << target << std::vector<std::string>{green, red};
            QTest::newRow(t + ", cyrillic path") << target << std::vector<std::string>{cyrillic};
        }
    }

    void localFilesOpenTheFirst()
    {
        QFETCH(QString, target);
        QFETCH(std::vector<std::string>, files);
        QList<QUrl> urls;
        for (const std::string& f : files)
            urls << Url(f);
        const DropAnswer answer = Drop(Target(target), urls);
        QVERIFY(answer.entered && answer.moved && answer.dropped);
        QCOMPARE(Entries(), std::vector<std::string>{files.front()});
        QVERIFY(WaitUntilPlaying(*probe_.get(), files.front()));
    }

    // The player only reads what is dropped: told "moved", a source deletes its file.
    void dropLeavesTheFileWithItsSource_data()
    {
        QTest::addColumn<Qt::DropActions>("offered");
        QTest::addColumn<Qt::DropAction>("answered"); // IgnoreAction: refused
        QTest::newRow("copy, move or link") << kFileManagerOffer << Qt::CopyAction;
        QTest::newRow("move or link") << (Qt::MoveAction | Qt::LinkAction) << Qt::LinkAction;
        QTest::newRow("move only") << Qt::DropActions(Qt::MoveAction) << Qt::IgnoreAction;
    }

    void dropLeavesTheFileWithItsSource()
    {
        QFETCH(Qt::DropActions, offered);
        QFETCH(Qt::DropAction, answered);
        const std::string red = Video("red.y4m", Qt::red);
        const DropAnswer answer = Drop(Target("player"), {Url(red)}, offered);
        QCOMPARE(answer.action, answered);
        QCOMPARE(answer.dropped, answered != Qt::IgnoreAction);
        QCOMPARE(Entries(), answer.dropped ? std::vector<std::string>{red} : std::vector<std::string>{});
        QVERIFY(QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(red))));
    }

    // Refused from the start: the pointer shows "no drop", the list and the player stay as they were.
    // A local drop after it is the barrier: had the engine been given the address, it would have
    // tried it before the file.
    // Over the video's own window, where it has one: Wayland hands a drag to the surface under the
    // pointer, and that is the video's.
    void dropOnTheVideosOwnWindow_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<bool>("taken");
        const QUrl http("http://127.0.0.1:" + QString::number(listener_.serverPort()) + "/film.mkv");
        QTest::newRow("a file") << QList<QUrl>{Url(Video("red.y4m", Qt::red))} << true;
        QTest::newRow("http") << QList<QUrl>{http} << false;
    }

    void dropOnTheVideosOwnWindow()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(bool, taken);
        auto* video = qobject_cast<QWindow*>(probe_->InputTarget());
        if (!video)
            QSKIP("the video is drawn into a widget on this path");
        const DropAnswer answer = Drop(video, QRect(QPoint(), video->size()).center(), urls);
        QCOMPARE(answer.dropped, taken);
        QCOMPARE(answer.action, taken ? Qt::CopyAction : Qt::IgnoreAction);
        if (taken) {
            const std::string file = QFile::encodeName(urls.front().toLocalFile()).toStdString();
            QCOMPARE(Entries(), std::vector<std::string>{file});
            QVERIFY(WaitUntilPlaying(*probe_.get(), file));
        } else {
            QCOMPARE(Entries(), std::vector<std::string>{});
            QCOMPARE(connections_, 0);
        }
    }

    // A file: URL names bytes, escaped: they reach the engine and the list as they are, whether
    // they are UTF-8 or not, and the list reads them as UTF-8 or else Windows-1251, part by part.
    // Only this machine's files are taken, and no name with a NUL in it.
    void fileUrlsNameTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<std::string>("file"); // empty: refused
        QTest::addColumn<QString>("shown");    // the file's name as the list shows it
        const auto renamed = [&](const std::string& path, const std::string& name) {
            const std::string to = path.substr(0, path.rfind('/') + 1) + name;
            return std::rename(path.c_str(), to.c_str()) == 0 ? to : std::string();
        };
        const std::string cp1251 = renamed(Video("cp1251.y4m", Qt::red), "\xd4\xe8\xeb\xfc\xec.y4m");
        const std::string undefined = renamed(Video("undefined.y4m", Qt::red), "bad\x98\xff.y4m");
        const std::string folder = renamed(Video("Папка с фильмами/kino.y4m", Qt::blue), "\xca\xe8\xed\xee.y4m");
        QVERIFY(!cp1251.empty() && !undefined.empty() && !folder.empty());
        const std::string plain = Video("plain.y4m", Qt::green);
        const auto escaped = [](const std::string& path) { return QByteArray::fromStdString(path).toPercentEncoding("/"); };
        QTest::newRow("Windows-1251 name") << "file://" + escaped(cp1251) << cp1251 << QString("Фильм.y4m");
        QTest::newRow("byte no code page has") << "file://" + escaped(undefined) << undefined << QString("bad\\x98я.y4m");
        QTest::newRow("Windows-1251 in a UTF-8 folder") << "file://" + escaped(folder) << folder << QString("Папка с фильмами/Кино.y4m");
        QTest::newRow("localhost") << "file://localhost" + escaped(plain) << plain << QString("plain.y4m");
        QTest::newRow("another host") << "file://otherhost" + escaped(plain) << std::string() << QString();
        QTest::newRow("NUL in the name") << "file://" + escaped(plain) + "%00.txt" << std::string() << QString();
    }

    void fileUrlsNameTheirBytes()
    {
        QFETCH(QByteArray, url);
        QFETCH(std::string, file);
        QFETCH(QString, shown);
        const DropAnswer answer = Drop(Target("player"), {QUrl::fromEncoded(url)});
        if (file.empty()) {
            QVERIFY(!answer.entered && !answer.moved);
            QCOMPARE(Entries(), std::vector<std::string>{});
            return;
        }
        QVERIFY(answer.dropped);
        QCOMPARE(Entries(), std::vector<std::string>{file});
        QVERIFY(WaitUntilPlaying(*probe_.get(), file));
        auto* view = static_cast<QListWidget*>(Form1->list->Widget());
        QCOMPARE(view->item(firstRow_)->text(), dir_.path() + "/" + shown);
        // The list's entry plays the same bytes again.
        testmedia::ChooseClose();
        QVERIFY(WaitUntilIdle(*probe_.get()));
        const QRect row = view->visualItemRect(view->item(firstRow_));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row.center());
        QVERIFY(WaitUntilPlaying(*probe_.get(), file));
    }

    // A subtitle dropped on the picture or the list joins the film loaded and is shown at once: it is
    // neither opened as media nor listed. With nothing loaded there is nothing to join, and it is refused.
    void subtitleJoinsTheFilmLoaded_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("filmLoaded");
        for (const QString target : {"player", "list"}) {
            const QByteArray t = target.toUtf8();
            QTest::newRow(t + ", film playing") << target << true;
            QTest::newRow(t + ", nothing loaded") << target << false;
        }
    }

    void subtitleJoinsTheFilmLoaded()
    {
        QFETCH(QString, target);
        QFETCH(bool, filmLoaded);
        const std::string film = QFile::encodeName(dir_.filePath("long.y4m")).toStdString();
        testmedia::WriteColourVideo(film, Qt::darkBlue, 30.0);
        const std::string subtitle = QFile::encodeName(dir_.filePath("Фильм extra.SRT")).toStdString();
        QFile text(QFile::decodeName(QByteArray::fromStdString(subtitle)));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("1\n00:00:00,000 --> 00:10:00,000\nExtra words\n");
        text.close();
        if (filmLoaded) {
            QVERIFY(Drop(Target("player"), {Url(film)}).dropped);
            QVERIFY(WaitUntilPlaying(*probe_.get(), film));
        }
        const std::vector<std::string> listed = Entries();

        const DropAnswer answer = Drop(Target(target), {Url(subtitle)});
        QCOMPARE(Entries(), listed);
        if (!filmLoaded) {
            QVERIFY(!answer.entered && !answer.moved);
            QCOMPARE(probe_->Property(property::kPath), std::nullopt);
            return;
        }
        QVERIFY(answer.entered && answer.moved && answer.dropped);
        QCOMPARE(answer.action, Qt::CopyAction);
        QVERIFY(testmedia::WaitForProperty(*probe_.get(), property::kSubtitleFile,
                                           [&](const auto& v) { return v == subtitle; }));
        QVERIFY(testmedia::WaitForProperty(*probe_.get(), property::kSubText,
                                           [](const auto& v) { return v == "Extra words"; }));
        QCOMPARE(probe_->Property(property::kPath), std::optional<std::string>(film));
        const double at = std::stod(probe_->Property(property::kPlaybackTime).value_or("0"));
        QVERIFY(testmedia::WaitForProperty(*probe_.get(), property::kPlaybackTime,
                                           [&](const auto& v) { return v && std::stod(*v) > at + 0.5; }));
        QCOMPARE(probe_->FailureShown(), std::string());
    }

    void otherThanLocalFilesIsRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QList<QUrl>>("urls");
        const QString port = QString::number(listener_.serverPort());
        const QUrl http("http://127.0.0.1:" + port + "/film.mkv"), ftp("ftp://127.0.0.1:" + port + "/film.mkv");
        for (const QString target : {"player", "list"}) {
            const QByteArray t = target.toUtf8();
            QTest::newRow(t + ", http") << target << QList<QUrl>{http};
            QTest::newRow(t + ", ftp") << target << QList<QUrl>{ftp};
            QTest::newRow(t + ", file then http") << target << QList<QUrl>{Url(Video("red.y4m", Qt::red)), http};
            QTest::newRow(t + ", folder") << target << QList<QUrl>{QUrl::fromLocalFile(dir_.path())};
        }
    }

    void otherThanLocalFilesIsRefused()
    {
        QFETCH(QString, target);
        QFETCH(QList<QUrl>, urls);
        const DropAnswer answer = Drop(Target(target), urls);
        QVERIFY(!answer.entered && !answer.moved);
        QCOMPARE(Entries(), std::vector<std::string>{});

        const std::string green = Video("green.y4m", Qt::green);
        QVERIFY(Drop(Target(target), {Url(green)}).dropped);
        QVERIFY(WaitUntilPlaying(*probe_.get(), green));
        QCOMPARE(Entries(), std::vector<std::string>{green});
        QCoreApplication::processEvents();
        QCOMPARE(connections_, 0);
    }
};

QTEST_MAIN(DropTest)
#include "tst_drop.moc"
