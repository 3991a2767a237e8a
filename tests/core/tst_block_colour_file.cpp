/*
 * Tests the per-meter block colour file. ParseBlockColours turns lines of "back,text" numbers into
 * one colour pair per meter and uses the design pair where lines are missing or reading stops.
 * ReadBlockColourFile adds checks on the file itself and an optional notice, and
 * WriteBlockColourFile writes the pairs back. SystemColourRole and ResolveWindowsColour map values
 * with the top bit set to palette colours.
 */
#include "monitor/core/settings/block_colour_file.h"
#include "tests/support/test_bytes.h"

#include "common/system_colour.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kq;

namespace {

// The pair used for every meter the file does not cover.
constexpr BlockColour kDesign{0x80000005, 0x80000008};

// Colours as "back,text" in hex, for readable failures.
QStringList Shown(const QVector<BlockColour>& colours) {
    QStringList out;
    for (const BlockColour& c : colours)
        out << QString("%1,%2").arg(c.back, 0, 16).arg(c.fore, 0, 16);
    return out;
}

} // namespace

class TestBlockColourFile : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void roundTripIsByteExact();
    void unusableFileGivesTheDesign_data();
    void unusableFileGivesTheDesign();
    void unusableFileIsNamed_data();
    void unusableFileIsNamed();
    void failedWriteGivesTheReason();
    void systemColoursTakeThePalette_data();
    void systemColoursTakeThePalette();
};

void TestBlockColourFile::parse_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("meters");
    QTest::addColumn<QStringList>("colours");
    const QString d = "80000005,80000008";
    // Each meter takes the line at its index; missing lines give the design pair, and extra lines
    // are dropped.
    QTest::newRow("one per meter") << QStringList{"16777215,0", "255,65280"} << 2
                                   << QStringList{"ffffff,0", "ff,ff00"};
    QTest::newRow("fewer lines than meters")
        << QStringList{"16777215,0"} << 3 << QStringList{"ffffff,0", d, d};
    QTest::newRow("more lines than meters")
        << QStringList{"1,2", "3,4", "5,6"} << 2 << QStringList{"1,2", "3,4"};
    // Reading stops at the first bad line: that meter and every later one get the design pair,
    // while earlier lines stand.
    QTest::newRow("line without a comma ends the reading")
        << QStringList{"1,2", "16777215", "3,4"} << 3 << QStringList{"1,2", d, d};
    QTest::newRow("garbled field ends the reading")
        << QStringList{"1,2", "white,0", "3,4"} << 3 << QStringList{"1,2", d, d};
    QTest::newRow("empty field ends the reading") << QStringList{"255,", "3,4"} << 2 << QStringList{d, d};
    QTest::newRow("beyond 32 bits ends the reading")
        << QStringList{"4294967296,0", "3,4"} << 2 << QStringList{d, d};
    // Only each field's leading number counts, rounded to the nearest whole: " 12abc" gives 12
    // (c), "7.6" gives 8, "-.4" gives 0, and a third field is ignored.
    QTest::newRow("leading number of a field")
        << QStringList{" 12abc,7.6", "+5,-.4", "1,2,3"} << 3 << QStringList{"c,8", "5,0", "1,2"};
    // Negative numbers keep their 32-bit patterns, so -2147483643 gives kDesign's back colour
    // itself.
    QTest::newRow("system colours") << QStringList{"-2147483643,-2147483640", "-2147483633,0"} << 2
                                    << QStringList{d, "8000000f,0"};
    QTest::newRow("most negative and largest")
        << QStringList{"-2147483648,2147483647"} << 1 << QStringList{"80000000,7fffffff"};
    QTest::newRow("empty file") << QStringList{} << 1 << QStringList{d};
    QTest::newRow("no meters") << QStringList{"1,2"} << 0 << QStringList{};
}

void TestBlockColourFile::parse() {
    QFETCH(QStringList, lines);
    QFETCH(int, meters);
    QFETCH(QStringList, colours);
    QCOMPARE(Shown(ParseBlockColours(lines, meters, kDesign)), colours);
}

void TestBlockColourFile::roundTripIsByteExact() {
    QTemporaryDir dir;
    const QString path = dir.filePath("MultiColor.CFG");
    // Valid lines, negative ones included, must be written back byte for byte with CR LF endings.
    const QByteArray bytes = "16777215,0\r\n-2147483643,-2147483640\r\n255,8421504\r\n";
    QVERIFY(WriteFileBytes(path, bytes));
    const QVector<BlockColour> colours = ReadBlockColourFile(path, 3, kDesign);
    QCOMPARE(Shown(colours), (QStringList{"ffffff,0", "80000005,80000008", "ff,808080"}));
    QVERIFY(WriteBlockColourFile(path, colours));
    QCOMPARE(ReadFileBytes(path), bytes);

    // LF alone is read too; the file is written back with CR LF.
    QVERIFY(WriteFileBytes(path, "1,2\n3,4"));
    // Without a design argument the default is used; both lines here are valid, so it never shows.
    QVERIFY(WriteBlockColourFile(path, ReadBlockColourFile(path, 2)));
    QCOMPARE(ReadFileBytes(path), QByteArray("1,2\r\n3,4\r\n"));
}

void TestBlockColourFile::unusableFileGivesTheDesign_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The length is given so the embedded NUL byte stays in. Unlike a garbled line, non-text bytes
    // or an overlong line reject the whole file, even its good first line.
    QTest::newRow("binary") << QByteArray("1,2\r\n\x01\x02\x03\x00\xff,0\r\n", 13);
    QTest::newRow("overlong line") << QByteArray("1,2\r\n") + QByteArray(5000, '7') + ",0\r\n";
    QTest::newRow("missing") << QByteArray();
}

void TestBlockColourFile::unusableFileGivesTheDesign() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("MultiColor.CFG");
    // An empty row writes no file, so the read meets a missing path.
    if (!bytes.isEmpty())
        QVERIFY(WriteFileBytes(path, bytes));
    QCOMPARE(ReadBlockColourFile(path, 2, kDesign), (QVector<BlockColour>{kDesign, kDesign}));
}

void TestBlockColourFile::unusableFileIsNamed_data() {
    QTest::addColumn<QByteArray>("bytes"); // null: no file; "folder": a folder in its place
    QTest::addColumn<QString>("notice");   // empty: none
    const QString notice = "MultiColor.CFG could not be used (%1); the blocks show their first colours.";
    QTest::newRow("missing") << QByteArray() << "";
    QTest::newRow("sound") << QByteArray("1,2\r\n3,4\r\n") << "";
    // An empty but non-null array writes a zero-byte file, which reads without a notice; the null
    // "missing" row writes no file at all.
    QTest::newRow("zero bytes") << QByteArray("") << "";
    QTest::newRow("binary") << QByteArray("1,2\r\n\x01\x02,0\r\n") << notice.arg("line 2 is not text");
    QTest::newRow("folder") << QByteArray("folder") << notice.arg("the path is a folder, not a regular file");
    // A garbled line after good ones keeps those, and the notice names the meter number from which
    // the design pair shows.
    QTest::newRow("garbled second line")
        << QByteArray("1,2\r\nred,0\r\n")
        << "MultiColor.CFG could not be used (line 2 is not two colour numbers); the blocks from 2 on show "
           "their first colours.";
    // A bad line past the meter count is never reached, so it raises no notice.
    QTest::newRow("garbled line past the meters") << QByteArray("1,2\r\n3,4\r\nred,0\r\n") << "";
}

void TestBlockColourFile::unusableFileIsNamed() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, notice);
    QTemporaryDir dir;
    const QString path = dir.filePath("MultiColor.CFG");
    if (bytes == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (!bytes.isNull())
        QVERIFY(WriteFileBytes(path, bytes));
    // The sentinel shows whether the reader wrote to the notice at all; for a usable or missing
    // file it must stay untouched.
    QString told = "not touched";
    ReadBlockColourFile(path, 2, kDesign, &told);
    QCOMPARE(told, notice.isEmpty() ? QString("not touched") : notice);
}

void TestBlockColourFile::failedWriteGivesTheReason() {
    QTemporaryDir dir;
    QString error;
    // The parent folder does not exist: the write must fail with a reason and must not create that
    // folder.
    QVERIFY(!WriteBlockColourFile(dir.filePath("missing/MultiColor.CFG"), {{1, 2}}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath("missing")));
}

void TestBlockColourFile::systemColoursTakeThePalette_data() {
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("role"); // -1: none
    QTest::addColumn<QColor>("shown");
    // A value with the top bit set and an index the palette knows takes that role's colour from
    // the palette given.
    QTest::newRow("window") << 0x80000005u << int(QPalette::Base) << QColor(1, 1, 1);
    QTest::newRow("window text") << 0x80000008u << int(QPalette::Text) << QColor(2, 2, 2);
    QTest::newRow("button face") << 0x8000000Fu << int(QPalette::Button) << QColor(3, 3, 3);
    QTest::newRow("highlight") << 0x8000000Du << int(QPalette::Highlight) << QColor(4, 4, 4);
    // Indexes with no role, and 0xFFFFFFFF, fall back to the role passed last, here Window (9, 9,
    // 9).
    QTest::newRow("unused index") << 0x80000019u << -1 << QColor(9, 9, 9);
    QTest::newRow("past the last index") << 0x8000001Fu << -1 << QColor(9, 9, 9);
    QTest::newRow("the view's own colour") << 0xFFFFFFFFu << -1 << QColor(9, 9, 9);
    // A plain value holds red in its low byte: 0x000080FF is red FF, green 80, blue 00.
    QTest::newRow("plain colour, red low") << 0x000080FFu << -1 << QColor(0xFF, 0x80, 0x00);
}

void TestBlockColourFile::systemColoursTakeThePalette() {
    QFETCH(quint32, value);
    QFETCH(int, role);
    QFETCH(QColor, shown);
    const std::optional<QPalette::ColorRole> found = SystemColourRole(value);
    QCOMPARE(found ? int(*found) : -1, role);
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 1, 1));
    palette.setColor(QPalette::Text, QColor(2, 2, 2));
    palette.setColor(QPalette::Button, QColor(3, 3, 3));
    palette.setColor(QPalette::Highlight, QColor(4, 4, 4));
    palette.setColor(QPalette::Window, QColor(9, 9, 9));
    QCOMPARE(ResolveWindowsColour(value, palette, QPalette::Window), shown);
}

QTEST_GUILESS_MAIN(TestBlockColourFile)
#include "tst_block_colour_file.moc"
