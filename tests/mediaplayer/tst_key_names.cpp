// Qt's keys and buttons in the engine's key names.
#include "platform/mediaplayer/input/KeyNames.h"
#include <QTest>

using namespace mediaplayer;

// Checks the functions that turn Qt input into the engine's names for keys, buttons, double clicks
// and wheel turns. keys_data fills a table and Qt Test runs keys once for each row, so a new key
// case needs only a new row. Modifiers come out as prefixes such as Ctrl+, and an empty expected
// name marks input that has no name. Nothing is shared between the tests.
class KeyNamesTest : public QObject {
    Q_OBJECT

private slots:
    void keys_data()
    {
        // Column types must match the QFETCH types exactly, which is why the rows cast keys to int
        // and wrap single modifiers in Qt::KeyboardModifiers.
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const auto none = Qt::KeyboardModifiers();
        QTest::newRow("letter") << int(Qt::Key_F) << none << "f" << "f";
        // Shift is already told by the capital, so the name is F and not Shift+f.
        QTest::newRow("shifted letter") << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "F" << "F";
        // With Ctrl held the text is a control character (0x0f, O being the 15th letter), so the
        // name has to come from the key code.
        QTest::newRow("ctrl letter") << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x0f" << "Ctrl+o";
        QTest::newRow("ctrl shift letter") << int(Qt::Key_O) << (Qt::ControlModifier | Qt::ShiftModifier) << "" << "Ctrl+O";
        QTest::newRow("digit") << int(Qt::Key_9) << none << "9" << "9";
        QTest::newRow("alt digit") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::AltModifier) << "1" << "Alt+1";
        QTest::newRow("shifted digit gives its symbol") << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "!" << "!";
        QTest::newRow("space") << int(Qt::Key_Space) << none << " " << "SPACE";
        QTest::newRow("enter") << int(Qt::Key_Return) << none << "\r" << "ENTER";
        QTest::newRow("escape") << int(Qt::Key_Escape) << none << "\x1b" << "ESC";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b" << "BS";
        QTest::newRow("tab") << int(Qt::Key_Tab) << none << "\t" << "TAB";
        QTest::newRow("arrows") << int(Qt::Key_Left) << none << "" << "LEFT";
        QTest::newRow("shift arrow") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "" << "Shift+RIGHT";
        QTest::newRow("ctrl up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ControlModifier) << "" << "Ctrl+UP";
        QTest::newRow("down") << int(Qt::Key_Down) << none << "" << "DOWN";
        QTest::newRow("page up") << int(Qt::Key_PageUp) << none << "" << "PGUP";
        QTest::newRow("page down") << int(Qt::Key_PageDown) << none << "" << "PGDWN";
        QTest::newRow("home") << int(Qt::Key_Home) << none << "" << "HOME";
        QTest::newRow("end") << int(Qt::Key_End) << none << "" << "END";
        QTest::newRow("F1") << int(Qt::Key_F1) << none << "" << "F1";
        QTest::newRow("F12") << int(Qt::Key_F12) << none << "" << "F12";
        // Unlike "!" above, this symbol has a word for a name, and Shift stays as a prefix.
        QTest::newRow("sharp") << int(Qt::Key_NumberSign) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "#" << "Shift+SHARP";
        QTest::newRow("plus") << int(Qt::Key_Plus) << none << "+" << "+";
        // The keypad modifier adds no prefix: the digit reads as it does on the main row.
        QTest::newRow("keypad digit") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "5" << "5";
        QTest::newRow("non-latin character") << int(0x0436) << none << QString::fromUtf8("ж") << QString::fromUtf8("ж");
        // Shift pressed alone names nothing, though it is also set among the modifiers.
        QTest::newRow("lone modifier") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "" << "";
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(EngineKeyName(key, modifiers, text)), expected);
    }

    void buttonsAndWheel()
    {
        QCOMPARE(EngineButtonName(Qt::LeftButton), "MBTN_LEFT");
        QCOMPARE(EngineButtonName(Qt::RightButton), "MBTN_RIGHT");
        QCOMPARE(EngineButtonName(Qt::MiddleButton), "MBTN_MID");
        QCOMPARE(EngineButtonName(Qt::ExtraButton9), "");
        QCOMPARE(EngineDoubleClickName(Qt::LeftButton), "MBTN_LEFT_DBL");
        QCOMPARE(EngineDoubleClickName(Qt::MiddleButton), "MBTN_MID_DBL");
        QCOMPARE(EngineDoubleClickName(Qt::BackButton), "");
        // 120 is one notch of an ordinary wheel, positive when turned away from the user.
        QCOMPARE(EngineWheelName({0, 120}, {}), "WHEEL_UP");
        QCOMPARE(EngineWheelName({0, -120}, {}), "WHEEL_DOWN");
        QCOMPARE(EngineWheelName({0, -120}, Qt::ControlModifier), "Ctrl+WHEEL_DOWN");
        // No vertical turn gives no name, so neither direction is the default.
        QCOMPARE(EngineWheelName({0, 0}, {}), "");
    }
};

QTEST_APPLESS_MAIN(KeyNamesTest)
#include "tst_key_names.moc"
