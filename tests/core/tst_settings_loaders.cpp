/*
 * Drives the settings-file loaders against real files in a temporary folder. It checks the values
 * put into KqState, the notice or problem text returned, and which files and folders exist
 * afterwards. initTestCase saves the working folder and HOME. init then makes a fresh temporary
 * folder that becomes the working folder and holds HOME and a program folder; writeCfg fills
 * program/CFG byte for byte, and cleanup restores what initTestCase saved before removing the
 * folder. Each _data slot pairs raw file bytes with expected values and a reason. An empty reason
 * means the file was used; any other is wrapped in a sentence naming the file and what is used
 * instead.
 */
#include "monitor/core/settings/block_colour_file.h"
#include "monitor/core/settings/graph_max_x_file.h"
#include "monitor/core/settings/meter_list_rows.h"
#include "monitor/core/settings/settings_loaders.h"
#include "tests/support/permissions_hold.h"
#include "tests/support/sum_digits.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using namespace kq;

// Reads one settings file from a CFG folder and gives the notice it makes.
using ReadNotice = std::function<QString(const QString& cfgFolder)>;
// Registers the function type so a lambda can be a QtTest data column in
// unsearchableFolderGivesTheReason.
Q_DECLARE_METATYPE(ReadNotice)

namespace {

// "1호기 가열로 똠" in code page 949; "똠" exists only in the Windows extension of EUC-KR.
const QByteArray kKoreanDescription = "1\xC8\xA3\xB1\xE2 \xB0\xA1\xBF\xAD\xB7\xCE \x8C\x63";
// "데이터" in code page 949.
const QByteArray kKoreanFolder = "\xB5\xA5\xC0\xCC\xC5\xCD";

// Each line is followed by CR LF, the last one included, so a joined file ends in a line break.
QByteArray CrLfLines(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// A SaveData.INI with the given second line and otherwise valid settings.
QByteArray SaveDataWith(int lineIndex, const QByteArray& text) {
    // The eight lines feed enable, interval, unit, folder, file stem, daily, hour and minute in
    // that order, as dataSaveConfig checks them; replacing index 1 with "75" tests the interval
    // alone.
    QList<QByteArray> lines{"Yes", "5", "sec", "C:\\KQ_DATA", "RUN", "1", "6", "30"};
    // lineIndex must lie in 0..7.
    lines[lineIndex] = text;
    return CrLfLines(lines);
}

} // namespace

class TestSettingsLoaders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commConfig_data();
    void commConfig();
    void usedMeters_data();
    void usedMeters();
    void dataSaveConfig_data();
    void dataSaveConfig();
    void dataFolderMappedBelowHome_data();
    void dataFolderMappedBelowHome();
    void dataFolderNotCreatableTakesDefaults_data();
    void dataFolderNotCreatableTakesDefaults();
    void relativeDataFolderStaysBelowTheProgramFolder_data();
    void relativeDataFolderStaysBelowTheProgramFolder();
    void foldersThatCannotBeCreatedAreReported_data();
    void foldersThatCannotBeCreatedAreReported();
    void unsearchableFolderGivesTheReason_data();
    void unsearchableFolderGivesTheReason();
    void graphMaxX_data();
    void graphMaxX();

private:
    // Writes a settings file byte for byte; a null array leaves the file missing.
    void writeCfg(const QString& name, const QByteArray& bytes);
    QStringList entriesBelow(const QString& folder) const;

    // Saved once in initTestCase and put back by cleanup after each test.
    QByteArray originalHome_;
    QString originalCwd_;
    // Held through a pointer so cleanup can delete the temporary folder and init can make a new
    // one per test.
    std::unique_ptr<QTemporaryDir> tmp_;
    // HOME for the test; the rows below expect Windows data folders to be mapped below it.
    QString home_;
    QString program_;
    // init does not create program/CFG; only writeCfg makes it, so a CFG folder that exists after
    // a missing-file row was made by the loader.
    QString cfg_;
};

void TestSettingsLoaders::initTestCase() {
    originalHome_ = qgetenv("HOME");
    originalCwd_ = QDir::currentPath();
}

// Every test runs in a fresh folder that is also the working folder and holds HOME, so that a path
// left unmapped ("C:\KQ_DATA" taken as a relative name) would land where the tests look.
void TestSettingsLoaders::init() {
    // A fresh temporary folder per test; cleanup removed the previous one.
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    home_ = tmp_->path() + "/home";
    QVERIFY(QDir().mkdir(home_));
    // HOME points into the test's own folder, so mapped data folders land where entriesBelow
    // looks.
    qputenv("HOME", home_.toLocal8Bit());
    // The working folder is the temporary root, not the program folder, so a relative folder
    // resolved against the working folder would show up beside program rather than inside it.
    QVERIFY(QDir::setCurrent(tmp_->path()));
    QVERIFY(QDir().mkdir(tmp_->path() + "/program"));
    program_ = tmp_->path() + "/program";
    cfg_ = program_ + "/CFG";
}

void TestSettingsLoaders::cleanup() {
    // The working folder and HOME are put back before the temporary folder is removed, so the
    // removed tree is no longer the working folder.
    QDir::setCurrent(originalCwd_);
    qputenv("HOME", originalHome_);
    tmp_.reset();
}

void TestSettingsLoaders::writeCfg(const QString& name, const QByteArray& bytes) {
    // A null array leaves the file missing, while QByteArray("") is empty but not null and writes
    // a file of no bytes; rows use the two for "missing" and "empty file".
    if (bytes.isNull())
        return;
    // mkpath creates program/CFG on demand, since init leaves it absent.
    QVERIFY(QDir().mkpath(cfg_));
    QFile file(cfg_ + u'/' + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A short write fails the test instead of leaving a truncated file.
    QCOMPARE(file.write(bytes), bytes.size());
}

// Gives paths relative to folder, sorted, so listings compare regardless of iteration order.
QStringList TestSettingsLoaders::entriesBelow(const QString& folder) const {
    QStringList entries;
    // The Hidden and System flags keep no entry out of the listing, and Subdirectories walks the
    // whole tree.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// ---- Comm.CFG ----------------------------------------------------------------------------------

void TestSettingsLoaders::commConfig_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("sumLen");
    QTest::addColumn<QString>("reason"); // empty: the file is used

    // The built-in port settings, expected in every row whose reason is not empty.
    const QStringList defaults{"COM1", "9600", "N", "8", "1", "PC-LINK STD", "OFF"};
    QTest::newRow("seven lines") << QByteArray("COM3\r\n19200\r\nO\r\n7\r\n2\r\nMODBUS ASCII\r\nON\r\n")
                                 << QStringList{"COM3", "19200", "O", "7", "2", "MODBUS ASCII", "ON"} << 0
                                 << "";
    // Lines also split on LF alone, and the last line needs no break. Only this row, with
    // upper-case PC-LINK SUM, expects SumDigitsOf to give 2.
    QTest::newRow("LF only, no final break, SUM")
        << QByteArray("COM10\n4800\nE\n8\n1\nPC-LINK SUM\nOFF")
        << QStringList{"COM10", "4800", "E", "8", "1", "PC-LINK SUM", "OFF"} << 2 << "";
    // Blanks and lower case are kept as written, and lines after the seventh are not read.
    QTest::newRow("taken unchanged, eighth line ignored")
        << QByteArray(" COM2 \r\n9600 \r\nn\r\n8\r\n1\r\npc-link sum\r\nOFF\r\nextra\r\n")
        << QStringList{" COM2 ", "9600 ", "n", "8", "1", "pc-link sum", "OFF"} << 0 << "";
    // The break after an empty seventh line still counts it, so RTS is taken as an empty text.
    QTest::newRow("empty seventh line is a value")
        << QByteArray("COM4\r\n1200\r\nN\r\n8\r\n1\r\nMODBUS RTU\r\n\r\n")
        << QStringList{"COM4", "1200", "N", "8", "1", "MODBUS RTU", ""} << 0 << "";
    // Fewer than seven lines fail with the count in the reason.
    QTest::newRow("six lines") << QByteArray("COM3\r\n19200\r\nE\r\n7\r\n2\r\nPC-LINK SUM\r\n") << defaults
                               << 0 << "only 6 of 7 lines";
    // A file of no bytes is refused as empty, unlike a missing file, which is reported as not
    // found.
    QTest::newRow("empty file") << QByteArray("") << defaults << 0 << "empty";
    QTest::newRow("missing") << QByteArray() << defaults << 0 << "not found";
    // Lines are limited to 4096 characters: 5000 are refused, and the next row takes exactly 4096.
    QTest::newRow("port name of 5000 characters")
        << QByteArray(5000, 'C') + "\r\n9600\r\nN\r\n8\r\n1\r\nPC-LINK STD\r\nOFF\r\n"
        << defaults << 0 << "line 1 is longer than 4096 characters";
    QTest::newRow("port name of 4096 characters")
        << QByteArray(4096, 'C') + "\r\n9600\r\nN\r\n8\r\n1\r\nPC-LINK STD\r\nOFF\r\n"
        << QStringList{QString(4096, 'C'), "9600", "N", "8", "1", "PC-LINK STD", "OFF"} << 0 << "";
    // The explicit length keeps the bytes after the embedded NUL; the 0 after it is written as
    // \x30 because a hex escape would swallow a following hex digit.
    QTest::newRow("NUL in the baud line")
        << QByteArray("COM3\r\n96\x00\x30\r\nN\r\n8\r\n1\r\nPC-LINK STD\r\nOFF\r\n", 40) << defaults << 0
        << "line 2 is not text";
    // Only the baud rates the Port Setting dialog offers are taken.
    for (const char* baud : {"1", "0", "600", "38400", "115200", "96000", "9600.0", "-9600", ""}) {
        QTest::addRow("baud \"%s\"", baud)
            << "COM3\r\n" + QByteArray(baud) + "\r\nE\r\n7\r\n2\r\nPC-LINK SUM\r\nON\r\n"
            << defaults << 0
            << QString("line 2, baud rate \"%1\", is not one of 19200, 14400, 9600, 4800, 2400, 1200")
                   .arg(baud);
    }
    QTest::newRow("baud 14400") << QByteArray("COM3\r\n14400\r\nE\r\n7\r\n2\r\nPC-LINK STD\r\nON\r\n")
                                << QStringList{"COM3", "14400", "E", "7", "2", "PC-LINK STD", "ON"} << 0
                                << "";
    // A file starting with the UTF-8 mark is read as UTF-8, and the mark does not become part of
    // the port name.
    QTest::newRow("UTF-8 with its mark")
        << QByteArray("\xEF\xBB\xBF"
                      "COM3\r\n19200\r\nO\r\n7\r\n2\r\nMODBUS ASCII\r\nON\r\n")
        << QStringList{"COM3", "19200", "O", "7", "2", "MODBUS ASCII", "ON"} << 0 << "";
    QTest::newRow("lead byte at the end")
        << QByteArray("COM3\r\n19200\r\nO\r\n7\r\n2\r\nMODBUS ASCII\r\nON\xB0") << defaults << 0
        << "line 7 is not text";
}

void TestSettingsLoaders::commConfig() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, values);
    QFETCH(int, sumLen);
    QFETCH(QString, reason);
    writeCfg("Comm.CFG", file);

    KqState state;
    // Non-default settings, so the defaults expected after a refused file can only come from the
    // loader resetting them.
    state.commSettings = {"COM9", "2400", "E", "7", "2", "PC-LINK SUM", "ON"};

    // Preset so the test sees the loader replace the notice with an empty one on success.
    QString notice = "not touched";
    // The loader returns true exactly when the file was used.
    QCOMPARE(LoadCommConfig(state, cfg_, &notice), reason.isEmpty());
    // A refusal wraps the reason between the file name and what is used instead.
    QCOMPARE(notice, reason.isEmpty() ? QString()
                                      : "Comm.CFG could not be used (" + reason +
                                            "); the built-in port settings are in use.");
    QCOMPARE(state.commSettings.lines(), values);
    QCOMPARE(SumDigitsOf(state.commSettings.protocol), sumLen);
    // Loading does not write Comm.CFG: it exists afterwards only in rows that wrote it.
    QCOMPARE(QFile::exists(cfg_ + "/Comm.CFG"), !file.isNull());
}

// ---- SetEnv.INI --------------------------------------------------------------------------------

void TestSettingsLoaders::usedMeters_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QVector<int>>("stations");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("reason"); // empty: the file is used

    // Station 1 alone with an empty name, the state after any refused file.
    const QVector<int> fallback{1};
    const QStringList fallbackNames{""};

    QTest::newRow("Korean description, X skipped")
        << "X\t\r\nO\t" + kKoreanDescription + "\r\nO\tB\r\n"
        << QVector<int>{2, 3} << QStringList{"1호기 가열로 똠", "B"} << "";
    QTest::newRow("LF only") << QByteArray("O\tA\nX\t\nO\tC\n") << QVector<int>{1, 3} << QStringList{"A", "C"}
                             << "";
    QTest::newRow("no final line break")
        << QByteArray("X\t\r\nO\tlast") << QVector<int>{2} << QStringList{"last"} << "";
    // Only a line starting with upper-case O directly followed by TAB marks a meter; a lower-case
    // o or a blank on either side of O does not.
    QTest::newRow("o and blanks mark no meter")
        << QByteArray("o\ta\r\n O\tb\r\nO \tc\r\nO\td\r\n") << QVector<int>{4} << QStringList{"d"} << "";
    // An unmarked line may lack the TAB, but the O-without-TAB row further down is refused.
    QTest::newRow("X without TAB") << QByteArray("X\r\nO\tB\r\n") << QVector<int>{2} << QStringList{"B"}
                                   << "";
    // Text after a second TAB is dropped, so only A is the description.
    QTest::newRow("second TAB ends the description")
        << QByteArray("O\tA\tB\r\n") << QVector<int>{1} << QStringList{"A"} << "";
    QTest::newRow("empty description")
        << QByteArray("X\t\r\nO\t\r\n") << QVector<int>{2} << QStringList{""} << "";

    // The file as the Usable Meter dialog writes it: 99 lines, stations 1, 5 and 12 in use.
    QList<QByteArray> written;
    for (int station = 1; station <= 99; ++station)
        written << (station == 1 || station == 5 || station == 12 ? "O\tM" + QByteArray::number(station)
                                                                  : "X\t");
    // Matches the form's output of 99 lines: stations 1, 5 and 12 named M1, M5 and M12.
    QTest::newRow("99 lines") << CrLfLines(written) << QVector<int>{1, 5, 12}
                              << QStringList{"M1", "M5", "M12"} << "";
    // Stations end at 99: a hand-made 101st line names no meter.
    QTest::newRow("lines past 99") << CrLfLines(written + QList<QByteArray>{"O	M100", "O	M101"})
                                   << QVector<int>{1, 5, 12} << QStringList{"M1", "M5", "M12"} << "";

    // A file with no O line is used, not refused, and leaves empty lists and no notice.
    QTest::newRow("no meter marked") << QByteArray("X\t\r\nX\t\r\n") << QVector<int>{} << QStringList{} << "";

    QTest::newRow("empty file") << QByteArray("") << fallback << fallbackNames << "empty";
    // An empty line is refused wherever it stands, even after the last real line; a single final
    // line break alone is allowed.
    QTest::newRow("empty line inside")
        << QByteArray("O\tA\r\n\r\nO\tC\r\n") << fallback << fallbackNames << "line 2 is empty";
    QTest::newRow("empty line at the end")
        << QByteArray("O\tA\r\nO\tB\r\n\r\n") << fallback << fallbackNames << "line 3 is empty";
    QTest::newRow("O without TAB") << QByteArray("X\t\r\nO\r\nO\tC\r\n") << fallback << fallbackNames
                                   << "line 2 marks a meter without a description";
    QTest::newRow("missing") << QByteArray() << fallback << fallbackNames << "not found";
    // Length 11 keeps the NUL and the line break after it.
    QTest::newRow("NUL in a description")
        << QByteArray("O\tA\r\nO\tB\x00\r\n", 11) << fallback << fallbackNames << "line 2 is not text";
    // With the mark, the file is read as UTF-8 rather than code page 949.
    QTest::newRow("UTF-8 with its mark")
        << QByteArray("\xEF\xBB\xBFO\t1\xED\x98\xB8\xEA\xB8\xB0\r\nX\t\r\nO\tB\r\n") << QVector<int>{1, 3}
        << QStringList{"1호기", "B"} << "";
    QTest::newRow("lone lead byte") << QByteArray("\x8E") << fallback << fallbackNames
                                    << "line 1 is not text";
    // A stray byte after the last break forms a third line, which is refused as not text.
    QTest::newRow("lead byte after the last line")
        << QByteArray("O\tA\r\nO\tB\r\n\xB0") << fallback << fallbackNames << "line 3 is not text";
    // The 4096-character limit applies to descriptions too.
    QTest::newRow("description of 5000 characters")
        << "O\tA\r\nO\t" + QByteArray(5000, 'd') + "\r\n"
        << fallback << fallbackNames << "line 2 is longer than 4096 characters";
}

void TestSettingsLoaders::usedMeters() {
    QFETCH(QByteArray, file);
    QFETCH(QVector<int>, stations);
    QFETCH(QStringList, names);
    QFETCH(QString, reason);
    writeCfg("SetEnv.INI", file);

    // A state and grids that already hold other meters: the loader replaces them.
    KqState state;
    // Four earlier stations with gMeterLast 3, one less than their count.
    state.gMeterNo = {7, 8, 9, 10};
    state.gMeterName = QStringList{"a", "b", "c", "d"};
    state.gMeterLast = 3;
    MeterModel meters;
    MainGrids grids;
    // Grids built for the earlier list must be rebuilt for the loaded one.
    grids.buildMeterRows(state.gMeterNo);

    QString notice = "not touched";
    // Returns true exactly when the file was used; on refusal the fallback station 1 still
    // replaces the old list.
    QCOMPARE(LoadUsedMeters(state, meters, grids, cfg_, &notice), reason.isEmpty());
    QCOMPARE(notice, reason.isEmpty()
                         ? QString()
                         : "SetEnv.INI could not be used (" + reason + "); station 1 alone is in use.");
    QCOMPARE(state.gMeterNo, stations);
    QCOMPARE(state.gMeterName, names);
    // gMeterLast is the count minus one, so -1 when no meter is marked.
    QCOMPARE(state.gMeterLast, int(stations.size()) - 1);

    // Each grid gets one row per station, and none when the list is empty.
    for (const GridData* grid : {&grids.sprdStatus, &grids.sprdCommCNT, &grids.sprdMon})
        QCOMPARE(grid->maxRows(), int(stations.size()));
    // Row i + 1 of each grid shows station i, since grid rows are numbered from 1.
    for (int i = 0; i < stations.size(); ++i) {
        const QString station = QString::number(stations[i]);
        QCOMPARE(grids.sprdStatus.text(i + 1, StatusMeter), station);
        QCOMPARE(grids.sprdCommCNT.text(i + 1, 0), station);
        QCOMPARE(grids.sprdMon.text(i + 1, 0), station);
    }

    // CFG exists even in the missing-file row, where writeCfg did not create it, so the loader
    // makes the folder.
    QVERIFY(QDir(cfg_).exists());
    // Loading does not create SetEnv.INI.
    QCOMPARE(QFile::exists(cfg_ + "/SetEnv.INI"), !file.isNull());
}

// ---- SaveData.INI ------------------------------------------------------------------------------

void TestSettingsLoaders::dataSaveConfig_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("enable");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<bool>("daily");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("reason"); // empty: the file is used

    // The folder text of the valid file and of the defaults alike; the tests expect it mapped to
    // KQ_DATA below HOME.
    const QString kqData = "C:\\KQ_DATA";
    // A valid file is taken in full: Yes, 5 sec, C:\KQ_DATA, stem RUN, daily at 6:30.
    QTest::newRow("eight lines") << SaveDataWith(0, "Yes") << "Yes" << 5 << "sec" << kqData << "RUN" << true
                                 << 6 << 30 << "";
    QTest::newRow("LF only") << QByteArray("No\n10\nmin\nC:\\KQ_DATA\nKQ\n0\n23\n59\n") << "No" << 10 << "min"
                             << kqData << "KQ" << false << 23 << 59 << "";
    // Texts are kept as written, with no trimming or case change.
    QTest::newRow("texts taken as they are")
        << QByteArray("yes\r\n1\r\nSec\r\nC:\\KQ_DATA\r\n Run 1\r\n1\r\n0\r\n0") << "yes" << 1 << "Sec"
        << kqData << " Run 1" << true << 0 << 0 << "";

    // The interval takes the leading number, rounds halves to even and holds it to 1..60: "12abc"
    // gives 12, "2.5" 2, "3.5" 4, "75" and "1e9" 60, and "0", "-3", empty or "x" give 1.
    const QList<QPair<QByteArray, int>> intervals{{"0", 1},    {"75", 60}, {"12abc", 12}, {"-3", 1},
                                                  {"2.5", 2},  {"3.5", 4}, {"60.4", 60},  {"", 1},
                                                  {"1e9", 60}, {"x", 1}};
    for (const auto& [text, interval] : intervals)
        QTest::addRow("interval \"%s\"", text.constData())
            << SaveDataWith(1, text) << "Yes" << interval << "sec" << kqData << "RUN" << true << 6 << 30
            << "";

    // Daily is set only where the line reads as the number 1, a leading blank and "1.0" included;
    // "0.6" is not rounded up, and "yes" gives false.
    const QList<QPair<QByteArray, bool>> dailies{{"1", true}, {"1.0", true},  {" 1", true}, {"0", false},
                                                 {"", false}, {"yes", false}, {"2", false}, {"0.6", false}};
    for (const auto& [text, daily] : dailies)
        QTest::addRow("daily \"%s\"", text.constData())
            << SaveDataWith(5, text) << "Yes" << 5 << "sec" << kqData << "RUN" << daily << 6 << 30 << "";

    // The hour follows the same half-to-even rounding: 7.5 becomes 8.
    QTest::newRow("hour half to even")
        << SaveDataWith(6, "7.5") << "Yes" << 5 << "sec" << kqData << "RUN" << true << 8 << 30 << "";
    // A minute that is not a number becomes 0.
    QTest::newRow("minute not a number")
        << SaveDataWith(7, "abc") << "Yes" << 5 << "sec" << kqData << "RUN" << true << 6 << 0 << "";
    // The hour is held to 0..23 and the minute to 0..59, as the rows for 99, -1, -7 and 60 show.
    QTest::newRow("hour 99") << SaveDataWith(6, "99") << "Yes" << 5 << "sec" << kqData << "RUN" << true << 23
                             << 30 << "";
    QTest::newRow("hour -1") << SaveDataWith(6, "-1") << "Yes" << 5 << "sec" << kqData << "RUN" << true << 0
                             << 30 << "";
    QTest::newRow("minute -7") << SaveDataWith(7, "-7") << "Yes" << 5 << "sec" << kqData << "RUN" << true << 6
                               << 0 << "";
    QTest::newRow("minute 60") << SaveDataWith(7, "60") << "Yes" << 5 << "sec" << kqData << "RUN" << true << 6
                               << 59 << "";

    // Refused files give the defaults: No, 1 min, C:\KQ_DATA, stem KQ, daily at 0:00.
    QTest::newRow("seven lines") << QByteArray("Yes\r\n5\r\nsec\r\nC:\\KQ_DATA\r\nRUN\r\n0\r\n6\r\n") << "No"
                                 << 1 << "min" << kqData << "KQ" << true << 0 << 0 << "only 7 of 8 lines";
    QTest::newRow("missing") << QByteArray() << "No" << 1 << "min" << kqData << "KQ" << true << 0 << 0
                             << "not found";
    QTest::newRow("empty file") << QByteArray("") << "No" << 1 << "min" << kqData << "KQ" << true << 0 << 0
                                << "empty";
    // Length 10 keeps the bytes after the NUL.
    QTest::newRow("NUL in the folder line")
        << SaveDataWith(3, QByteArray("C:\\KQ\0DATA", 10)) << "No" << 1 << "min" << kqData << "KQ" << true
        << 0 << 0 << "line 4 is not text";
    QTest::newRow("bytes that are not code page 949")
        << SaveDataWith(4, "\xFF\xFE\xFF") << "No" << 1 << "min" << kqData << "KQ" << true << 0 << 0
        << "line 5 is not text";
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + SaveDataWith(0, "Yes") << "Yes" << 5 << "sec"
                                         << kqData << "RUN" << true << 6 << 30 << "";
    QTest::newRow("lead byte at the end")
        << QByteArray("Yes\r\n5\r\nsec\r\nC:\\KQ_DATA\r\nRUN\r\n1\r\n6\r\n30\x8E") << "No" << 1 << "min"
        << kqData << "KQ" << true << 0 << 0 << "line 8 is not text";
    // A 10 MB file is refused for its size over 1024 KB rather than for a long line.
    QTest::newRow("stem of 10 MB") << SaveDataWith(4, QByteArray(10 * 1024 * 1024, 'K')) << "No" << 1 << "min"
                                   << kqData << "KQ" << true << 0 << 0 << "larger than 1024 KB";
}

void TestSettingsLoaders::dataSaveConfig() {
    QFETCH(QByteArray, file);
    QFETCH(QString, enable);
    QFETCH(int, interval);
    QFETCH(QString, unit);
    QFETCH(QString, folder);
    QFETCH(QString, stem);
    QFETCH(bool, daily);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, reason);
    writeCfg("SaveData.INI", file);

    KqState state;
    // Every field starts away from both the file and the defaults; daily starts as the opposite of
    // the row's expectation, so only the loader can set it.
    state.saveSettings = {"Old", 30, "old", "D:\\Old", "OLD", !daily, 5, 6};

    // Preset so the test sees success empty it.
    QString problem = "not touched";
    QCOMPARE(LoadDataSaveConfig(state, program_, &problem), reason.isEmpty());
    QCOMPARE(state.saveSettings.enable, enable);
    QCOMPARE(state.saveSettings.interval, interval);
    QCOMPARE(state.saveSettings.unit, unit);
    QCOMPARE(state.saveSettings.folder, folder);
    QCOMPARE(state.saveSettings.fileName, stem);
    QCOMPARE(state.saveSettings.daily, daily);
    QCOMPARE(state.saveSettings.dayHour, hour);
    QCOMPARE(state.saveSettings.dayMinute, minute);
    QCOMPARE(problem, reason.isEmpty() ? QString()
                                       : "SaveData.INI could not be used (" + reason +
                                             "); the built-in recording settings are in use.");

    // The loader makes the CFG folder when the file is missing.
    QVERIFY(QDir(cfg_).exists());
    QCOMPARE(QFile::exists(cfg_ + "/SaveData.INI"), !file.isNull());
    // Each row's folder text is C:\KQ_DATA, from the file or the defaults, and each run makes
    // KQ_DATA below HOME.
    QVERIFY(QDir(home_ + "/KQ_DATA").exists());
}

// The folder text stays as the file has it; the folder created is below HOME and nothing anywhere is
// named with a backslash or a drive letter.
void TestSettingsLoaders::dataFolderMappedBelowHome_data() {
    QTest::addColumn<QByteArray>("folderLine");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("created");

    // The drive and backslashes are dropped, and the last part is made below HOME.
    QTest::newRow("C:\\KQ_DATA") << QByteArray("C:\\KQ_DATA") << "C:\\KQ_DATA"
                                 << "KQ_DATA";
    // Another drive letter maps the same way, and the code page 949 name is made as decoded text.
    QTest::newRow("Korean, other drive") << "D:\\" + kKoreanFolder << "D:\\데이터"
                                         << "데이터";
    // A trailing backslash does not produce an empty last part.
    QTest::newRow("trailing backslash") << QByteArray("c:\\Furnace\\") << "c:\\Furnace\\"
                                        << "Furnace";
}

void TestSettingsLoaders::dataFolderMappedBelowHome() {
    QFETCH(QByteArray, folderLine);
    QFETCH(QString, folder);
    QFETCH(QString, created);
    writeCfg("SaveData.INI", SaveDataWith(3, folderLine));

    KqState state;
    QString problem;
    QVERIFY(LoadDataSaveConfig(state, program_, &problem));
    QCOMPARE(state.saveSettings.folder, folder);
    // A folder that can be made gives no problem text.
    QCOMPARE(problem, QString());

    // Exactly one entry is made below HOME: the mapped folder.
    QCOMPARE(entriesBelow(home_), QStringList{created});
    QVERIFY(QFileInfo(home_ + u'/' + created).isDir());
    // No name in the tree may hold a backslash or a colon, which would show a Windows path taken
    // as a literal file name.
    for (const QString& entry : entriesBelow(tmp_->path()))
        QVERIFY2(!entry.contains(u'\\') && !entry.contains(u':'), qPrintable(entry));
}

// A folder that cannot be made makes the whole file count as unusable: every value takes its default
// and the default folder is made instead.
void TestSettingsLoaders::dataFolderNotCreatableTakesDefaults_data() {
    QTest::addColumn<QByteArray>("folderLine");
    QTest::addColumn<QString>("problemPart");

    // The path maps to HOME/NoParent/Data; with NoParent absent the folder is not made, and the
    // problem names the mapped path with slashes.
    QTest::newRow("parent missing") << QByteArray("C:\\NoParent\\Data") << "NoParent/Data";
    // An empty folder line is refused with its own text.
    QTest::newRow("empty folder") << QByteArray("") << "no data folder is set";
}

void TestSettingsLoaders::dataFolderNotCreatableTakesDefaults() {
    QFETCH(QByteArray, folderLine);
    QFETCH(QString, problemPart);
    writeCfg("SaveData.INI", SaveDataWith(3, folderLine));

    KqState state;
    QString problem;
    QVERIFY(!LoadDataSaveConfig(state, program_, &problem));
    QCOMPARE(state.saveSettings.enable, "No");
    QCOMPARE(state.saveSettings.interval, 1);
    QCOMPARE(state.saveSettings.unit, "min");
    QCOMPARE(state.saveSettings.folder, "C:\\KQ_DATA");
    QCOMPARE(state.saveSettings.fileName, "KQ");
    QCOMPARE(state.saveSettings.daily, true);
    QCOMPARE(state.saveSettings.dayHour, 0);
    QCOMPARE(state.saveSettings.dayMinute, 0);
    QVERIFY2(problem.contains(problemPart), qPrintable(problem));
    // Only the default KQ_DATA exists below HOME; NoParent was not made.
    QCOMPARE(entriesBelow(home_), QStringList{"KQ_DATA"});
}

// The working folder is not the program folder: a relative data folder goes below the program folder,
// and one that would leave it is refused with the recorder's words, creating nothing.
void TestSettingsLoaders::relativeDataFolderStaysBelowTheProgramFolder_data() {
    QTest::addColumn<QByteArray>("folderLine");
    QTest::addColumn<QStringList>("created"); // below the temporary folder, beside CFG
    QTest::addColumn<QString>("notice");      // a part of it; empty: the folder is used
    // A relative folder resolves against the program folder and is made as program/DATA.
    QTest::newRow("DATA") << QByteArray("DATA") << QStringList{"program/DATA"} << "";
    // Backslashes become slashes; the missing parent program/DATA stops the folder being made, and
    // nothing is created.
    QTest::newRow("DATA\\Line 2, parent missing")
        << QByteArray("DATA\\Line 2") << QStringList{} << "/program/DATA/Line 2\" could not be created.";
    // A path with .. is refused before any folder is made, written with backslashes here and with
    // slashes in the next row.
    QTest::newRow("..\\DATA") << QByteArray("..\\DATA") << QStringList{}
                              << "/program/../DATA\" must not contain \"..\". Recording settings reset to "
                                 "their defaults.";
    QTest::newRow("DATA/../../x") << QByteArray("DATA/../../x") << QStringList{}
                                  << "/program/DATA/../../x\" must not contain \"..\".";
}

void TestSettingsLoaders::relativeDataFolderStaysBelowTheProgramFolder() {
    QFETCH(QByteArray, folderLine);
    QFETCH(QStringList, created);
    QFETCH(QString, notice);
    writeCfg("SaveData.INI", SaveDataWith(3, folderLine));

    KqState state;
    QString problem;
    QCOMPARE(LoadDataSaveConfig(state, program_, &problem), notice.isEmpty());
    // Refusals for .. begin with the recorder's own sentence and the absolute program path.
    if (notice.contains("must not"))
        QVERIFY2(problem.startsWith("Data not saved: the data folder \"" + tmp_->path()),
                 qPrintable(problem));
    QVERIFY2(notice.isEmpty() ? problem.isEmpty() : problem.contains(notice), qPrintable(problem));
    // A used folder keeps the file's text; a refused one falls back to the default text.
    QCOMPARE(state.saveSettings.folder, notice.isEmpty() ? QString(folderLine) : QString("C:\\KQ_DATA"));
    // The defaults' folder is made when the file's folder was refused.
    QStringList expected =
        created + QStringList{"home", "program", "program/CFG", "program/CFG/SaveData.INI"};
    if (!notice.isEmpty())
        expected << "home/KQ_DATA";
    expected.sort();
    QCOMPARE(entriesBelow(tmp_->path()), expected);
}

void TestSettingsLoaders::foldersThatCannotBeCreatedAreReported_data() {
    QTest::addColumn<QString>("programBelowTmp");
    QTest::addColumn<QString>("homeBelowTmp");
    QTest::addColumn<QStringList>("problemParts");

    // The program folder itself is missing, so CFG below it cannot be made.
    QTest::newRow("CFG parent missing") << "missing"
                                        << "home" << QStringList{"missing/CFG"};
    // HOME names a folder that does not exist, so KQ_DATA cannot be made below it.
    QTest::newRow("HOME missing") << "program"
                                  << "nohome" << QStringList{"nohome/KQ_DATA"};
}

void TestSettingsLoaders::foldersThatCannotBeCreatedAreReported() {
    QFETCH(QString, programBelowTmp);
    QFETCH(QString, homeBelowTmp);
    QFETCH(QStringList, problemParts);
    // HOME is moved for this test only; cleanup restores the saved value.
    qputenv("HOME", (tmp_->path() + u'/' + homeBelowTmp).toLocal8Bit());

    KqState state;
    QString problem;
    // No SaveData.INI is written here; the load fails, and the problem must name the folder that
    // could not be made.
    QVERIFY(!LoadDataSaveConfig(state, tmp_->path() + u'/' + programBelowTmp, &problem));
    for (const QString& part : problemParts)
        QVERIFY2(problem.contains(part), qPrintable(problem));
    QCOMPARE(state.saveSettings.folder, "C:\\KQ_DATA");
    // Missing parents are not created to get around the failure.
    QVERIFY(!QDir(tmp_->path() + "/missing").exists());
    QVERIFY(!QDir(tmp_->path() + "/nohome").exists());
}

// A CFG folder that cannot be searched hides files that are there: none of them is taken as missing
// (which some loaders would pass over in silence), each is named with the system's reason.
void TestSettingsLoaders::unsearchableFolderGivesTheReason_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<ReadNotice>("read");
    QTest::addColumn<QString>("notice");
    // %1 is the file, and %2 is the consequence each loader states.
    const QString denied = "%1 could not be used (Permission denied); %2.";
    // Each row wraps one loader in a lambda that returns only its notice.
    QTest::newRow("Comm.CFG") << "Comm.CFG" << ReadNotice([](const QString& cfg) {
        KqState state;
        QString notice;
        LoadCommConfig(state, cfg, &notice);
        return notice;
    }) << denied.arg("Comm.CFG", "the built-in port settings are in use");
    QTest::newRow("SetEnv.INI at start") << "SetEnv.INI" << ReadNotice([](const QString& cfg) {
        KqState state;
        MeterModel meters;
        MainGrids grids;
        QString notice;
        LoadUsedMeters(state, meters, grids, cfg, &notice);
        return notice;
    }) << denied.arg("SetEnv.INI", "station 1 alone is in use");
    // The start-up load and the dialog read fall back differently, so their sentences differ.
    QTest::newRow("SetEnv.INI in its dialog") << "SetEnv.INI" << ReadNotice([](const QString& cfg) {
        QString notice;
        ReadMeterListRows(cfg, &notice);
        return notice;
    }) << denied.arg("SetEnv.INI", "every station is shown as not in use");
    QTest::newRow("MultiColor.CFG") << "MultiColor.CFG" << ReadNotice([](const QString& cfg) {
        QString notice;
        ReadBlockColourFile(cfg + "/MultiColor.CFG", 2, {}, &notice);
        return notice;
    }) << denied.arg("MultiColor.CFG", "the blocks show their first colours");
    QTest::newRow("GrpMaxX.CFG") << "GrpMaxX.CFG" << ReadNotice([](const QString& cfg) {
        QString notice;
        LoadGraphMaxXFile(cfg, &notice);
        return notice;
    }) << denied.arg("GrpMaxX.CFG", "the trend keeps 120 samples");
}

void TestSettingsLoaders::unsearchableFolderGivesTheReason() {
    QFETCH(QString, file);
    QFETCH(ReadNotice, read);
    QFETCH(QString, notice);
    // The content does not matter, since the notice comes from the permission error.
    writeCfg(file, "O\tA\r\n");
    // Without the owner's execute bit the folder can be listed but not searched, so opening a file
    // inside it fails with permission denied.
    QVERIFY(QFile::setPermissions(cfg_, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QString told;
    {
        // The hold is scoped so that it ends before the execute bit is restored.
        const PermissionsHold hold;
        QVERIFY(hold.active());
        told = read(cfg_);
    }
    // Search permission is restored before the comparison, because a failing QCOMPARE returns at
    // once and would leave a folder whose files cleanup cannot remove.
    QVERIFY(QFile::setPermissions(cfg_,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(told, notice);
}

// ---- GrpMaxX.CFG -------------------------------------------------------------------------------

// Only where no file stands, or one of no bytes, is 120 written; any other file that cannot be used
// is named with the reason and left for the operator to mend. The limit is held to what the trend keeps.
void TestSettingsLoaders::graphMaxX_data() {
    QTest::addColumn<QByteArray>("file"); // a null array: no file
    QTest::addColumn<bool>("unreadable"); // mode 000
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("reason"); // empty: no notice
    QTest::addColumn<QByteArray>("fileAfter");

    // Rows where the file is used: no notice, and the file is left as it was.
    const auto used = [](const char* name, const QByteArray& file, int limit) {
        QTest::newRow(name) << file << false << limit << QString() << file;
    };
    used("300", "300\r\n", 300);
    // Limits below 120 are raised to it, including negatives past the int range.
    used("50 is raised to 120", "50\r\n", 120);
    used("negative is raised to 120", "-7\r\n", 120);
    used("negative beyond the int range is raised to 120", "-4294967000\r\n", 120);
    // Only the leading number counts, and lines may end in LF alone.
    used("leading number, LF only", "150 points\n", 150);
    // 86400 is the highest limit taken as it stands.
    used("86400", "86400\r\n", 86400);
    used("UTF-8 with its mark",
         "\xEF\xBB\xBF"
         "200\r\n",
         200);
    // The two rows that replace the file with "120\r\n": a missing file or one of no bytes.
    QTest::newRow("missing: written") << QByteArray() << false << 120 << QString() << QByteArray("120\r\n");
    QTest::newRow("no bytes: written")
        << QByteArray("") << false << 120 << QString() << QByteArray("120\r\n");

    // Rows where the file is not used as it stands: it is left unchanged, and the notice gives the
    // reason.
    const auto kept = [](const char* name, const QByteArray& file, int limit, const QString& reason,
                         bool unreadable = false) {
        QTest::newRow(name) << file << unreadable << limit << reason << file;
    };
    // Requests above 86400 are held there and noticed, however large, even past every integer
    // type.
    kept("2147483647 is held to a day at 1 s", "2147483647\r\n", 86400,
         "line 1 asks for more than 86400 samples");
    kept("86401", "86401\r\n", 86400, "line 1 asks for more than 86400 samples");
    kept("beyond every integer", QByteArray(300, '9') + "\r\n", 86400,
         "line 1 asks for more than 86400 samples");
    // A file holding only the mark counts as empty but, unlike one of no bytes, is not rewritten.
    kept("only a UTF-8 mark", "\xEF\xBB\xBF", 120, "empty");
    kept("empty first line", "\r\n300\r\n", 120, "line 1 does not start with a number");
    kept("no number", "points\r\n", 120, "line 1 does not start with a number");
    kept("NUL in line 1", QByteArray("300\0\r\n", 6), 120, "line 1 is not text");
    kept("line of 5000 digits", QByteArray(5000, '3') + "\r\n", 120, "line 1 is longer than 4096 characters");
    // With no line break, 1 MB counts as one line and fails the line limit rather than the size
    // limit.
    kept("1 MB of junk", QByteArray(1024 * 1024, '\xFF'), 120, "line 1 is longer than 4096 characters");
    // One byte over 1 MB is refused for its size.
    kept("over 1 MB", QByteArray(1024 * 1024 + 1, '3'), 120, "larger than 1024 KB");
    // The last argument makes the file mode 000.
    kept("mode 000", "300\r\n", 120, "Permission denied", true);
}

void TestSettingsLoaders::graphMaxX() {
    QFETCH(QByteArray, file);
    QFETCH(bool, unreadable);
    QFETCH(int, limit);
    QFETCH(QString, reason);
    QFETCH(QByteArray, fileAfter);
    writeCfg("GrpMaxX.CFG", file);
    const QString path = cfg_ + "/GrpMaxX.CFG";
    // Empty permissions give mode 000.
    if (unreadable)
        QVERIFY(QFile::setPermissions(path, {}));
    QString notice = "not touched";
    int taken = 0;
    {
        // Only for the file of mode 000: while it lasts, the test's own folders cannot be searched.
        std::optional<PermissionsHold> hold;
        // Other rows read without the hold.
        if (unreadable) {
            hold.emplace();
            QVERIFY(hold->active());
        }
        // Returns the limit in force, even when the notice names a problem.
        taken = LoadGraphMaxXFile(cfg_, &notice);
    }
    QCOMPARE(taken, limit);
    // The notice states the limit actually used, such as 86400 or 120.
    QCOMPARE(notice, reason.isEmpty() ? QString()
                                      : "GrpMaxX.CFG could not be used (" + reason + "); the trend keeps " +
                                            QString::number(limit) + " samples.");
    // Read and write are restored before reading back, so the mode 000 row can be checked too.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // After loading, the file holds either the row's own bytes or the written default.
    QCOMPARE(after.readAll(), fileAfter);
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSettingsLoaders)
#include "tst_settings_loaders.moc"
