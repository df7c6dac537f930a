// The keys the README and the man page list are the same, and each is one the engine, as the
// player sets it up, binds to something: a key documented but unbound, or listed in one place and
// not the other, fails here.
#include "tests/support/ActingBindings.h"
#include "tests/support/EngineWait.h"
#include "tests/support/HostedPlayer.h"
#include "tests/support/SavedStateBytes.h"
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <map>
#include <set>

using namespace testmedia;

namespace {

QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The first column of the README's table of keys, mouse actions left out.
std::set<QString> ReadmeKeys(const QString& text)
{
    std::set<QString> keys;
    const qsizetype start = text.indexOf("| Key or mouse | Does |");
    if (start < 0)
        return keys;
    const QStringList rows = text.mid(start, text.indexOf("\n\n", start) - start).split('\n').mid(2);
    for (const QString& row : rows) {
        const QString cell = row.section('|', 1, 1).remove('`').replace(" (also ", ", ").remove(')').trimmed();
        for (const QString& key : cell.split(", ")) {
            const QString k = key.trimmed();
            if (!k.isEmpty() && k != "right click" && k != "double-click" && k != "mouse wheel")
                keys.insert(k);
        }
    }
    return keys;
}

// The keys named on the line after each .TP of the man page's KEYS section: a .BR line alternates
// keys with quoted separators (", ", " (also ").
std::set<QString> ManPageKeys(const QString& text)
{
    std::set<QString> keys;
    const qsizetype start = text.indexOf(".SH KEYS"), end = text.indexOf("\n.SH ", start + 1);
    const QStringList lines = text.mid(start, end - start).split('\n');
    static const QRegularExpression token("\"([^\"]*)\"|(\\S+)");
    static const QRegularExpression separator("^\\s*(,|\\(also)\\s*$");
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i - 1] != ".TP" || !(lines[i].startsWith(".B ") || lines[i].startsWith(".BR ")))
            continue;
        for (const QRegularExpressionMatch& m : token.globalMatch(lines[i].section(' ', 1))) {
            const bool quoted = m.capturedLength(1) > 0;
            const QString t = quoted ? m.captured(1) : m.captured(2);
            if (!(quoted && separator.match(t).hasMatch()) && t != ")")
                keys.insert(t);
        }
    }
    return keys;
}

// A key as the documents name it, in the engine's names.
QString EngineName(const QString& key)
{
    static const std::map<QString, QString> named = {
        {"Space", "SPACE"}, {"Left", "LEFT"}, {"Right", "RIGHT"}, {"Down", "DOWN"}, {"Up", "UP"},
        {"Page Down", "PGDWN"}, {"Page Up", "PGUP"}, {"Backspace", "BS"}, {"Esc", "ESC"}, {"#", "SHARP"}};
    if (const auto it = named.find(key); it != named.end())
        return it->second;
    if (key.startsWith("Ctrl+") && key.size() == 6)
        return "Ctrl+" + key.right(1).toLower();
    return key;
}

} // namespace

class DocumentedKeysTest : public QObject {
    Q_OBJECT

private slots:
    void readmeAndManPageListTheSameKeys()
    {
        const std::set<QString> readme = ReadmeKeys(Read(SOURCE_DIR "/README.md"));
        const std::set<QString> man = ManPageKeys(Read(SOURCE_DIR "/dist/kavrel.1.in"));
        QVERIFY(readme.size() > 10);
        QCOMPARE(QStringList(readme.begin(), readme.end()), QStringList(man.begin(), man.end()));
    }

    void everyDocumentedKeyIsBound()
    {
        HostedPlayer player;
        QCOMPARE(player.Start(SavedStateWith({})), S_OK);
        QVERIFY(WaitUntil([&] { return player.Probe().EngineReady(); }));
        const std::map<QString, QString> acting = ActingBindings(player.Probe());
        QVERIFY(acting.size() > 50);
        for (const QString& key : ManPageKeys(Read(SOURCE_DIR "/dist/kavrel.1.in"))) {
            const auto it = acting.find(EngineName(key));
            QVERIFY2(it != acting.end(), qPrintable(key + " is not bound"));
            QVERIFY2(it->second != "ignore", qPrintable(key + " is bound to nothing"));
        }
    }
};

QTEST_MAIN(DocumentedKeysTest)
#include "tst_documented_keys.moc"
