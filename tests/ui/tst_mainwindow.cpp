// The main window as a user meets it: title, state, geometry, layout, menu and icon.
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "tests/support/Patience.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/MainWindowSteps.h"
#include "ui/Unit1.h"
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <algorithm>
#include <map>

using testmedia::FormPlayer;
using testmedia::MenuGlyphs;

// Starts the main window once and checks the live Form1 from every test slot, so whatever one slot
// changes the later ones inherit. Qt Test runs the slots in the order they are declared, and that
// order matters: the maximized state is checked before other slots call showNormal(), and the
// empty list before the last slot adds two entries to it. Expected pictures come from the
// program's own resources or from MenuGlyphs(), and are compared pixel for pixel once both sides
// have the same format. Slots ending in _data supply the rows for the slot of the same name, which
// runs once per row.
class MainWindowTest : public QObject {
    Q_OBJECT

    QMainWindow* window() { return Form1->Window(); }

    // As a screen gets it, whatever the scale it was asked for at.
    static QImage Pixels(QImage image)
    {
        // QCOMPARE on images also compares their device pixel ratio, so a 32-pixel picture made
        // for 2× would differ from the same picture loaded from a file at 1×.
        image.setDevicePixelRatio(1);
        // Images of different formats never compare equal. Premultiplying also turns every fully
        // transparent pixel into plain zero, so colour hidden under zero alpha can't cause a
        // mismatch.
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

private slots:
    void initTestCase()
    {
        testmedia::StartMainWindow();
        // Geometry and layout are settled only once the window is on screen. A failure here skips
        // all the tests.
        QVERIFY(QTest::qWaitForWindowExposed(window(), testmedia::kPatienceMs));
    }

    void opensMaximizedWithTitleAndIcon()
    {
        QCOMPARE(window()->windowTitle(), QString("Kavrel"));
        // The state is a set of flags, so the bit is tested rather than the whole value; being
        // active as well does no harm.
        QVERIFY(window()->windowState() & Qt::WindowMaximized);
        QVERIFY(!window()->windowIcon().isNull());
    }

    // The window's icon comes in the icon theme's sizes up to 64 pixels, each the design drawn at
    // that size, so a title bar or a task switcher at up to 2× is given a picture as large as it
    // shows (the larger sizes are the installed theme's, for launchers).
    void iconComesInTheThemesSizes()
    {
        const QList<int> theme = {16, 22, 24, 32, 48, 64};
        // The window and the application each hold an icon, and both must offer the full set.
        for (const QIcon& icon : {window()->windowIcon(), QApplication::windowIcon()}) {
            QList<int> sizes;
            for (const QSize& size : icon.availableSizes()) {
                QCOMPARE(size.height(), size.width());
                sizes << size.width();
            }
            // The order in which an icon reports its sizes isn't part of the check, but a missing,
            // extra or repeated size still makes the lists differ.
            std::sort(sizes.begin(), sizes.end());
            QCOMPARE(sizes, theme);
            for (int size : theme)
                QCOMPARE(Pixels(icon.pixmap(size, size).toImage()), Pixels(QImage(QString(":/MAINICON/%1.png").arg(size))));
        }
    }

    // On a screen at 1.25×, 1.5× or 2× a menu glyph is its design drawn at that size, never the
    // 16-pixel picture scaled up (blocky at 2×, soft in between); greyed the same way.
    void glyphsAreDrawnAtTheScreensScale_data()
    {
        QTest::addColumn<qreal>("scale");
        for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
            QTest::newRow(QByteArray::number(scale)) << scale;
    }

    void glyphsAreDrawnAtTheScreensScale()
    {
        QFETCH(qreal, scale);
        // The side in device pixels: 16 at 1×, 20 at 1.25×, 24 at 1.5×, 32 at 2×. It also picks
        // the resource, so "Открыть" at 1.25× is compared with :/glyphs/drawer/20.png.
        const int pixels = qRound(16 * scale);
        const QList<QAction*> items = window()->menuBar()->actions()[0]->menu()->actions()
            + window()->menuBar()->actions()[1]->menu()->actions();
        const std::map<QString, QString> design = {
            {"Открыть", "drawer"}, {"Закрыть", "burst"}, {"Выйти", "door"}, {"О программе", "about"}};
        for (QAction* a : items) {
            // A separator has no caption in the map, and at() would throw for it.
            if (a->isSeparator())
                continue;
            const QImage drawn(QString(":/glyphs/%1/%2.png").arg(design.at(a->text())).arg(pixels));
            // A resource that isn't there loads as a null image of size 0×0, so it is caught here
            // and not mistaken for a drawing fault.
            QCOMPARE(drawn.size(), QSize(pixels, pixels));
            // The size asked for is in logical pixels, the pixmap's own size() in device pixels:
            // 16×16 at 1.5× must give 24×24.
            const QPixmap normal = a->icon().pixmap(QSize(16, 16), scale);
            QCOMPARE(normal.size(), QSize(pixels, pixels));
            QCOMPARE(Pixels(normal.toImage()), Pixels(drawn));
            QCOMPARE(Pixels(a->icon().pixmap(QSize(16, 16), scale, QIcon::Disabled).toImage()), Pixels(Greyed(drawn)));
        }
    }

    void carriesTheVersionInformation()
    {
        QCOMPARE(QCoreApplication::applicationName(), QString("Kavrel"));
        QCOMPARE(QCoreApplication::applicationVersion(), QString("1.0.0.0"));
    }

    void restoresToDescribedGeometry()
    {
        window()->showNormal();
        // The window system may apply the change from maximized to normal later, so the size is
        // waited for; the lines below rely on it having arrived.
        QTRY_COMPARE_WITH_TIMEOUT(window()->size(), QSize(986, 517), testmedia::kPatienceMs);
        QCOMPARE(window()->normalGeometry().size(), QSize(986, 517));
        // The position includes the window frame, while size() above leaves the frame out.
        QCOMPARE(window()->frameGeometry().topLeft(), QPoint(240, 172));
    }

    void menuHasCaptionsOrderAndGlyphs()
    {
        const QList<QAction*> top = window()->menuBar()->actions();
        QCOMPARE(top.size(), 2);
        QCOMPARE(top[0]->text(), QString("Меню"));
        QCOMPARE(top[1]->text(), QString("Справка"));
        for (QAction* a : top) {
            QVERIFY(a->icon().isNull());
            QVERIFY(a->shortcut().isEmpty());
            // An '&' in a caption would mark the next letter as its Alt mnemonic.
            QVERIFY(!a->text().contains('&'));
        }

        struct Expected {
            QString text;
            int glyph; // -1: none
        };
        // A failed check inside the lambda returns from the lambda alone, so the second menu is
        // still examined and the test still counts as failed.
        auto check = [&](QAction* menu, const QList<Expected>& items) {
            const QList<QAction*> actions = menu->menu()->actions();
            // Comes before the loop, which uses one index for both lists.
            QCOMPARE(actions.size(), items.size());
            for (int i = 0; i < items.size(); ++i) {
                QAction* a = actions[i];
                QCOMPARE(a->text(), items[i].text);
                QVERIFY(a->shortcut().isEmpty());
                if (items[i].text.isEmpty())
                    QVERIFY(a->isSeparator());
                if (items[i].glyph < 0) {
                    QVERIFY(a->icon().isNull());
                    continue;
                }
                // The glyph number names the normal picture and the next number its greyed one:
                // "Открыть" has 2, so its disabled icon must equal image 3.
                const QImage normal = a->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
                const QImage disabled =
                    a->icon().pixmap(16, 16, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
                QCOMPARE(normal, MenuGlyphs()->Image(items[i].glyph).convertToFormat(QImage::Format_ARGB32_Premultiplied));
                QCOMPARE(disabled,
                         MenuGlyphs()->Image(items[i].glyph + 1).convertToFormat(QImage::Format_ARGB32_Premultiplied));
            }
        };
        // Order here is the menu's order, not that of the glyph numbers; the empty text stands for
        // the separator.
        check(top[0], {{"Открыть", 2}, {"Закрыть", 4}, {"", -1}, {"Выйти", 0}});
        check(top[1], {{"О программе", 6}});
    }

    void oddGlyphsAreGreyedCopies()
    {
        // Images go in pairs, coloured at the even index and grey right after it: 0 with 1, 2 with
        // 3.
        for (int i = 0; i < MenuGlyphs()->Count(); i += 2) {
            const QImage colour = MenuGlyphs()->Image(i).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage grey = MenuGlyphs()->Image(i + 1);
            QCOMPARE(grey.size(), QSize(16, 16));
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const QRgb c = colour.pixel(x, y), g = grey.pixel(x, y);
                    QCOMPARE(qAlpha(g), qAlpha(c)); // same mask
                    // Where alpha is zero nothing shows, so the colour stored there may be
                    // anything.
                    if (qAlpha(g))
                        QVERIFY(qRed(g) == qGreen(g) && qGreen(g) == qBlue(g));
                }
        }
    }

    void listIsDockedRightOverFullHeightAndKeepsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("designed") << 986;
        QTest::newRow("narrow") << 500;
        QTest::newRow("wide") << 1200;
    }

    void listIsDockedRightOverFullHeightAndKeepsWidth()
    {
        QFETCH(int, width);
        window()->showNormal();
        window()->resize(width, 517);
        QWidget* client = window()->centralWidget();
        // Resizing may take effect later, and the geometries read below are meaningful only once
        // the new width has reached the central widget.
        QTRY_COMPARE_WITH_TIMEOUT(client->width(), width, testmedia::kPatienceMs);
        const QRect list = Form1->list->Widget()->geometry();
        const QRect player = FormPlayer()->Widget()->geometry();
        QCOMPARE(list.width(), 194);
        // QRect::right() is left + width - 1, hence the 1. At width 986 the list covers columns
        // 792 to 985 and the player gets the 792 before them.
        QCOMPARE(list.right(), client->width() - 1);
        QCOMPARE(list.top(), 0);
        QCOMPARE(list.height(), client->height());
        QCOMPARE(player, QRect(0, 0, client->width() - 194, client->height()));
        QVERIFY(Form1->list->Widget()->isVisible());
    }

    void listStartsEmptyUnsortedWithDescribedFont()
    {
        QCOMPARE(Form1->list->Items().Count(), 0);
        QCOMPARE(Form1->list->ItemIndex(), -1);
        // Height -11 at 96 pixels per inch: 8-point text, 11 pixels high on this 96 dpi screen.
        QCOMPARE(Form1->list->Widget()->font().pointSizeF(), 8.25);
        // 11 pixels × 72 / 96 gives the 8.25 points above. QFontInfo describes the font actually
        // used, whereas font() holds what was requested, so the family below matches even where
        // another font stands in for it.
        QCOMPARE(QFontInfo(Form1->list->Widget()->font()).pixelSize(), 11);
        QCOMPARE(Form1->list->Widget()->font().family(), QString("MS Sans Serif"));
    }

    // What a screen reader finds: the list by name with its entries readable, the player by name.
    void listAndPlayerAreNamedForScreenReaders()
    {
        Form1->list->Items().Add("/media/first.mkv");
        Form1->list->Items().Add("/media/second.ogg");
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Form1->list->Widget());
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), QString("Открытые файлы"));
        QStringList entries;
        // Children with other roles, such as scroll bars, are passed over so that entries holds
        // the rows alone.
        for (int i = 0; i < list->childCount(); ++i)
            if (list->child(i)->role() == QAccessible::ListItem)
                entries << list->child(i)->text(QAccessible::Name);
        QCOMPARE(entries, QStringList({"/media/first.mkv", "/media/second.ogg"}));

        QAccessibleInterface* player = QAccessible::queryAccessibleInterface(FormPlayer()->Widget());
        QVERIFY(player);
        QCOMPARE(player->text(QAccessible::Name), QString("Проигрыватель"));

        // Both are reachable from the window, as a screen reader walks the tree.
        QAccessibleInterface* client = QAccessible::queryAccessibleInterface(Form1->Window()->centralWidget());
        QStringList names;
        for (int i = 0; i < client->childCount(); ++i)
            names << client->child(i)->text(QAccessible::Name);
        QVERIFY2(names.contains("Открытые файлы") && names.contains("Проигрыватель"), qPrintable(names.join(", ")));
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
