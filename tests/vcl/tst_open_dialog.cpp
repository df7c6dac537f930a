// The Open dialog offers the name it remembers as the desktop's dialogs do: in that file's folder,
// selected, so that what the user types replaces it.
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "tests/support/Patience.h"
#include "tests/support/FileDialogAnswer.h"
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

class OpenDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<TOpenDialog> dialog_;

    static QString Touch(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase()
    {
        Application->Initialize();
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkpath("elsewhere"));
        QVERIFY(QDir(dir_.path()).mkpath("Фильмы"));
        QVERIFY(QDir::setCurrent(dir_.filePath("elsewhere"))); // the dialog must not start here
        dialog_ = std::make_unique<TOpenDialog>(nullptr);
        dialog_->Options = {TOpenDialog::Option::ofAllowMultiSelect};
    }

    // Typed keys replace the offered name at once, whenever the folder's listing arrives.
    void rememberedNameIsSelectedInItsFolderAndTypingReplacesIt_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("typed");
        QTest::newRow("plain") << Touch(dir_.filePath("first.y4m")) << Touch(dir_.filePath("elsewhere/second.y4m"));
        QTest::newRow("cyrillic folder") << Touch(dir_.filePath("Фильмы/кино.y4m")) << Touch(dir_.filePath("third.y4m"));
    }

    void rememberedNameIsSelectedInItsFolderAndTypingReplacesIt()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, typed);
        dialog_->FileName = QFile::encodeName(remembered).toStdString();
        bool accepted = false;
        AnswerFileDialog([&] { accepted = dialog_->Execute(); }, [&](QFileDialog* d) {
            auto* name = d->findChild<QLineEdit*>("fileNameEdit");
            QTRY_VERIFY_WITH_TIMEOUT(name->hasFocus(), testmedia::kPatienceMs);
            QCOMPARE(QFileInfo(d->directory().path()), QFileInfo(QFileInfo(remembered).path()));
            // Once the folder is listed the name is there and selected, as the user first sees it.
            QTRY_COMPARE_WITH_TIMEOUT(name->selectedText(), QFileInfo(remembered).fileName(), testmedia::kPatienceMs);
            QCOMPARE(name->text(), name->selectedText());
            // Under a window manager the dialog may be made active only after it has listed the folder
            // and put the name back, unselected: it is selected again when the field gets the keyboard.
            QDialog other(d);
            other.show();
            other.activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(other.isActiveWindow(), testmedia::kPatienceMs);
            d->selectFile(remembered);
            QCOMPARE(name->selectedText(), QString());
            other.hide();
            d->activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(name->hasFocus(), testmedia::kPatienceMs);
            QCOMPARE(name->selectedText(), QFileInfo(remembered).fileName());
            QTest::keyClicks(name, typed);
            QCOMPARE(name->text(), typed);
            PressOpen(d);
        });
        QVERIFY(accepted);
        QCOMPARE(QFile::decodeName(QByteArray::fromStdString(dialog_->FileName)), typed);
    }

    // No column of the file list cuts what it shows, and the dialog is on the screen.
    void opensWideEnoughForItsColumns()
    {
        const QString folder = dir_.filePath("columns");
        QVERIFY(QDir().mkpath(folder));
        for (const char* name : {"a film with a long name.mkv", "notes.md", "sound.mp3"}) {
            QFile file(QDir(folder).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(34567, 'x')); // "33.76 KiB"
        }
        TOpenDialog dialog(nullptr);
        dialog.FileName = QFile::encodeName(QDir(folder).filePath("notes.md")).toStdString();
        AnswerFileDialog([&] { dialog.Execute(); }, [&](QFileDialog* d) {
            QCOMPARE(d->viewMode(), QFileDialog::Detail);
            auto* files = d->findChild<QTreeView*>("treeView");
            QTRY_COMPARE_WITH_TIMEOUT(Shown(*files).size(), 3, 3000);
            QTRY_COMPARE_WITH_TIMEOUT(Cut(*files), QStringList(), testmedia::kPatienceMs);
            QVERIFY(d->screen()->availableGeometry().contains(d->frameGeometry()));
            d->reject();
        });
    }

private:
    // The first cell of each row the file list shows.
    static QModelIndexList Shown(const QTreeView& files)
    {
        QModelIndexList rows;
        for (QModelIndex row = files.indexAt(QPoint(1, 1)); row.isValid(); row = files.indexBelow(row))
            rows << row;
        return rows;
    }

    // The cells shown narrower than what they hold, or past the list's edge, as "row,column".
    static QStringList Cut(const QTreeView& files)
    {
        QStringList cut;
        for (const QModelIndex& row : Shown(files))
            for (int column = 0; column < files.header()->count(); ++column) {
                const QModelIndex cell = row.siblingAtColumn(column);
                const QRect shown = files.visualRect(cell);
                if (shown.width() < files.sizeHintForIndex(cell).width() || shown.right() >= files.viewport()->width())
                    cut << QString("%1,%2").arg(row.row()).arg(column);
            }
        return cut;
    }
};

QTEST_MAIN(OpenDialogTest)
#include "tst_open_dialog.moc"
