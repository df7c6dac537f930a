#pragma once
// File names the file system allows that a careless path would read as something else: an option,
// a protocol, several names, a pattern, text in another encoding, or a path cut short. One table for every way
// a name can reach the player.
#include <QByteArray>
#include <QTest>
#include <cstddef>
#include <string>

namespace testmedia {

// A relative path of nested 200-byte directories and a .y4m file that makes `base/...` exactly
// `length` bytes long.
inline std::string NestedPathOfLength(const std::string& base, std::size_t length)
{
    std::string relative;
    while (base.size() + 1 + relative.size() + 200 < length)
        relative += std::string(200, 'd') + "/";
    relative += std::string(length - base.size() - 1 - relative.size() - 4, 'f') + ".y4m";
    return relative;
}

enum class NameSource {
    Engine,     // the path's bytes as they are
    FileDialog, // only what Qt's file dialog can hand back byte for byte
};

// Adds a QByteArray column "name" and one row per odd name, relative to `base`; the longest makes
// the whole path `longestPath` bytes.
inline void AddOddFileNameRows(const std::string& base, std::size_t longestPath, NameSource source)
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("cyrillic") << QByteArray("Видео файл.y4m");
    QTest::newRow("spaces") << QByteArray("  two  spaces .y4m");
    QTest::newRow("quotes") << QByteArray("it's \"quoted\" `here`.y4m");
    QTest::newRow("apostrophes") << QByteArray("'single' 'quoted'.y4m");
    QTest::newRow("only quotes") << QByteArray("\"\"");
    QTest::newRow("trailing spaces") << QByteArray(" both ends.y4m  ");
    QTest::newRow("wildcards") << QByteArray("*.y4m?");
    QTest::newRow("backslash") << QByteArray("back\\slash\\.y4m");
    QTest::newRow("newline") << QByteArray("line\nbreak.y4m");
    QTest::newRow("leading dash") << QByteArray("--volume=0.y4m");
    QTest::newRow("lone dash") << QByteArray("-");
    QTest::newRow("scheme inside") << QByteArray("http:/x.y4m");
    QTest::newRow("command characters") << QByteArray("a;b,c=d${path}#e.y4m");
    QTest::newRow("long path") << QByteArray::fromStdString(NestedPathOfLength(base, longestPath));
    if (source == NameSource::FileDialog)
        return;
    // The dialog folds the double slash, and does not offer names that are not text at all.
    QTest::newRow("protocol inside") << QByteArray("http://example.org/x.y4m");
    QTest::newRow("invalid utf-8") << QByteArray("bad\xff\x80name.y4m");
}

} // namespace testmedia
