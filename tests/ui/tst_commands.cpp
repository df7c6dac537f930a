// The commands through the real window, the real Open dialog and the real engine: Open, Close,
// About, double-click on the list, and odd file names. Each case starts with the player closed and
// looks only at the entries it adds: the list keeps every entry of the run.
#include "platform/com/ClassRegistry.h"
#include "tests/support/EngineWait.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/FrameArea.h"
#include "tests/support/GeneratedMedia.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MainWindowSteps.h"
#include "tests/support/MessageBoxAnswer.h"
#include "tests/support/OddFileNames.h"
#include "ui/Unit1.h"
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

namespace fs = std::filesystem;
using testmedia::ListView;
using testmedia::MessageBoxAnswerer;
using testmedia::ShownBox;
namespace property = mediaplayer::property;
using testmedia::WaitUntilIdle;
using testmedia::WaitUntilPlaying;

class CommandsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::string red_, green_, blue_;
    ComPtr<IPlayerProbe> probe_;
    int firstRow_ = 0; // the first entry this case adds

    // The entries this case added.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> out;
        for (int i = firstRow_; i < Form1->list->Items().Count(); ++i)
            out.push_back(Form1->list->Items()[i]);
        return out;
    }

    std::optional<std::string> EnginePath() { return probe_->Property(property::kPath); }

    // Runs Open; `answer` works the dialog as a user would.
    void Open(const std::function<void(QFileDialog*)>& answer)
    {
        AnswerFileDialog(testmedia::ChooseOpen, answer);
    }

    void Choose(const std::string& path)
    {
        testmedia::OpenThroughMenu(QFile::decodeName(QByteArray::fromStdString(path)));
    }

    // Opens each file in turn; false unless each one plays.
    bool Play(const std::vector<std::string>& paths)
    {
        for (const std::string& path : paths) {
            Choose(path);
            if (!WaitUntilPlaying(*probe_.get(), path))
                return false;
        }
        return true;
    }

    // Picks the file in the dialog's file list with the pointer, as a user does, and presses Open.
    void ChooseInList(const fs::path& file)
    {
        Open([&](QFileDialog* d) {
            d->setDirectory(QFile::decodeName(QByteArray::fromStdString(file.parent_path().string())));
            auto* view = d->findChild<QListView*>("listView");
            auto* model = qobject_cast<QFileSystemModel*>(view->model());
            QVERIFY(model);
            const QModelIndex index = model->index(QFile::decodeName(QByteArray::fromStdString(file.string())));
            QVERIFY(index.isValid());
            QTRY_VERIFY_WITH_TIMEOUT(!view->visualRect(index).isEmpty(), testmedia::kPatienceMs);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
            PressOpen(d);
        });
    }

    // `row` counts from the first entry this case added.
    void ReplayEntry(int row) { testmedia::ReplayListEntry(firstRow_ + row); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const fs::path d = dir_.path().toStdString();
        red_ = (d / "red.y4m").string();
        green_ = (d / "green.y4m").string();
        blue_ = (d / "blue.y4m").string();
        testmedia::WriteColourVideo(red_, Qt::red);
        testmedia::WriteColourVideo(green_, Qt::green);
        testmedia::WriteColourVideo(blue_, Qt::blue);

        testmedia::StartMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), testmedia::kPatienceMs));
        QVERIFY(SUCCEEDED(testmedia::FormPlayer()->QueryControl(probe_)));
    }

    void init()
    {
        testmedia::ChooseClose();
        QVERIFY(WaitUntilIdle(*probe_.get()));
        ListView()->clearSelection();
        firstRow_ = Form1->list->Items().Count();
    }

    void openPlaysTheFileAndAppendsItsPath()
    {
        Choose(red_);
        QVERIFY(WaitUntilPlaying(*probe_.get(), red_));
        QCOMPARE(Entries(), std::vector<std::string>{red_});
        QCOMPARE(Form1->list->ItemIndex(), -1); // appending does not select
    }

    // The player says so in its own area, no box appears, and the entry stays to be tried again.
    void unplayableFileIsListedAndThePlayerSaysSo()
    {
        const std::string junk = dir_.filePath("letter.mp4").toStdString();
        QFile file(QString::fromStdString(junk));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a letter, not a film\n");
        file.close();
        const auto message = [&] { return testmedia::Shows(probe_->Frame(), testmedia::kMessageCorner); };
        QVERIFY(!message());

        Choose(junk);
        QVERIFY(testmedia::WaitUntil(message));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(Entries(), std::vector<std::string>{junk});

        Choose(red_);
        QVERIFY(WaitUntilPlaying(*probe_.get(), red_));
        QVERIFY(testmedia::WaitUntil([&] { return !message(); }));
        ReplayEntry(0);
        QVERIFY(testmedia::WaitUntil(message));
        QCOMPARE(Entries(), (std::vector<std::string>{junk, red_}));
    }

    void cancelChangesNothing()
    {
        QVERIFY(Play({red_}));
        Open([](QFileDialog* d) { d->reject(); });
        QCOMPARE(Entries(), std::vector<std::string>{red_});
        QCOMPARE(EnginePath(), std::optional<std::string>(red_));
    }

    void dialogReopensWithTheLastNameAndSameFileTwiceGivesTwoEntries()
    {
        QVERIFY(Play({red_}));
        QString offered, selected;
        Open([&](QFileDialog* d) {
            offered = d->findChild<QLineEdit*>("fileNameEdit")->text();
            selected = d->findChild<QLineEdit*>("fileNameEdit")->selectedText();
            PressOpen(d); // takes the offered name as it stands
        });
        QCOMPARE(offered, QFileInfo(QString::fromStdString(red_)).fileName());
        QCOMPARE(selected, offered); // typing a new name replaces it
        QCOMPARE(Entries(), (std::vector<std::string>{red_, red_}));
        QVERIFY(WaitUntilPlaying(*probe_.get(), red_));
    }

    void severalChosenOnlyTheFirstPlaysAndIsListed()
    {
        QStringList returned;
        Open([&](QFileDialog* d) {
            d->setDirectory(dir_.path());
            d->findChild<QLineEdit*>("fileNameEdit")->setText("\"green.y4m\" \"blue.y4m\" \"red.y4m\"");
            returned = d->selectedFiles();
            PressOpen(d);
        });
        QCOMPARE(returned.size(), 3);
        const std::string first = QFile::encodeName(returned.first()).toStdString();
        QCOMPARE(first, green_);
        QVERIFY(WaitUntilPlaying(*probe_.get(), green_));
        QCOMPARE(Entries(), (std::vector<std::string>{green_}));
    }

    void closeThenDoubleClickPlaysTheEntryAgain()
    {
        QVERIFY(Play({red_, green_}));
        testmedia::ChooseClose();
        QVERIFY(WaitUntilIdle(*probe_.get()));
        QCOMPARE(Entries().size(), 2u);

        ReplayEntry(0);
        QVERIFY(WaitUntilPlaying(*probe_.get(), red_));
        ReplayEntry(1);
        QVERIFY(WaitUntilPlaying(*probe_.get(), green_));
        QCOMPARE(Entries(), (std::vector<std::string>{red_, green_}));
    }

    void doubleClickWithNothingSelectedShowsTheIndexError()
    {
        QVERIFY(Play({red_, green_}));
        QCOMPARE(Form1->list->ItemIndex(), -1);
        const QPoint belowEntries(20, ListView()->viewport()->height() - 5);
        QVERIFY(!ListView()->indexAt(belowEntries).isValid());
        MessageBoxAnswerer boxes;
        QTest::mouseDClick(ListView()->viewport(), Qt::LeftButton, {}, belowEntries);
        QCOMPARE(boxes.Boxes().size(), 1u);
        const ShownBox& box = boxes.Boxes().front();
        QCOMPARE(box.text, QString("List index out of bounds (-1)"));
        QCOMPARE(box.title, QString("Kavrel"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(EnginePath(), std::optional<std::string>(green_)); // the player was not touched
        // The program carries on.
        ReplayEntry(0);
        QVERIFY(WaitUntilPlaying(*probe_.get(), red_));
    }

    void rightButtonAndEnterDoNothing()
    {
        QVERIFY(Play({green_, red_}));
        const QRect r = ListView()->visualItemRect(ListView()->item(firstRow_));
        QTest::mouseClick(ListView()->viewport(), Qt::RightButton, {}, r.center());
        QCOMPARE(Form1->list->ItemIndex(), -1);
        QTest::mouseClick(ListView()->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(Form1->list->ItemIndex(), firstRow_);
        QTest::keyClick(ListView(), Qt::Key_Return);
        QTest::qWait(200);
        QCOMPARE(EnginePath(), std::optional<std::string>(red_));
    }

    void aboutShowsNameVersionAndCredit()
    {
        MessageBoxAnswerer boxes;
        testmedia::ChooseAbout();
        QCOMPARE(boxes.Boxes().size(), 1u);
        const ShownBox& box = boxes.Boxes().front();
        QCOMPARE(box.text, QString("Kavrel 1.0\nАвтор Kavrel Team"));
        QCOMPARE(box.title, QString("Kavrel"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, 1);
    }

    void oddNamesReachListAndEngineByteForByte_data()
    {
        // The dialog's own limit on a whole path sits a little under the system's 4096 bytes.
        testmedia::AddOddFileNameRows(dir_.path().toStdString(), 4080, testmedia::NameSource::FileDialog);
    }

    // However the name reaches the dialog: clicked in its list, typed (or pasted) whole into its
    // name field, or offered there as the name opened last.
    void oddNamesReachListAndEngineByteForByte()
    {
        QFETCH(QByteArray, name);
        const fs::path file = fs::path(dir_.path().toStdString()) / name.toStdString();
        fs::create_directories(file.parent_path());
        fs::copy_file(blue_, file, fs::copy_options::overwrite_existing);
        const auto playsAndIsListed = [&] {
            return !Entries().empty() && Entries().back() == file.string() && WaitUntilPlaying(*probe_.get(), file.string());
        };
        ChooseInList(file);
        QVERIFY(playsAndIsListed());
        testmedia::ChooseClose();
        QVERIFY(WaitUntilIdle(*probe_.get()));

        MessageBoxAnswerer boxes; // none is wanted
        Choose(file.string());
        QVERIFY(playsAndIsListed());
        testmedia::ChooseClose();
        QVERIFY(WaitUntilIdle(*probe_.get()));
        Open([](QFileDialog* d) { PressOpen(d); });
        QVERIFY(playsAndIsListed());
        QCOMPARE(Entries().size(), 3u);
        QCOMPARE(boxes.Boxes().size(), 0u);
    }

    // Qt cannot give back the bytes of a name that is not UTF-8, and so does not offer such a file at
    // all: it can never be opened as a different one. Should Qt start listing them, this fails.
    void nameThatIsNotTextIsNotOffered()
    {
        const fs::path folder = fs::path(dir_.path().toStdString()) / "latin1";
        fs::create_directories(folder);
        fs::copy_file(blue_, folder / "caf\xe9.y4m");
        fs::copy_file(blue_, folder / "plain.y4m");
        Open([&](QFileDialog* d) {
            d->setDirectory(QString::fromStdString(folder.string()));
            auto* model = qobject_cast<QFileSystemModel*>(d->findChild<QListView*>("listView")->model());
            const QModelIndex parent = model->index(QString::fromStdString(folder.string()));
            QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(parent), 1, testmedia::kPatienceMs);
            QCOMPARE(model->index(0, 0, parent).data().toString(), QString("plain.y4m"));
            d->reject();
        });
    }
};

QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"
