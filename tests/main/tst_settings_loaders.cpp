/*
 * Tests the three settings loaders against files written byte for byte into a temporary CFG
 * folder. LoadCommConfig reads Comm.CFG, LoadUsedMeters reads SetEnv.INI into the state and the
 * main grids, and LoadDataSaveConfig reads SaveData.INI and makes a data folder below HOME. Each
 * test starts its state with values unlike the expected ones, so a field the loader skips shows up
 * as a mismatch. init gives each test its own temporary folder, used both as working folder and as
 * parent of HOME, and cleanup restores both. The folder tests then list every entry below it to
 * see what was created.
 */
#include "monitor/main/settings_loaders.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kq;

namespace {

// "1호기 가열로 똠" in code page 949; "똠" exists only in the Windows extension of EUC-KR.
const QByteArray kKoreanDescription = "1\xC8\xA3\xB1\xE2 \xB0\xA1\xBF\xAD\xB7\xCE \x8C\x63";
// "데이터" in code page 949.
const QByteArray kKoreanFolder = "\xB5\xA5\xC0\xCC\xC5\xCD";

// Ends every line, the last included, with CR LF.
QByteArray CrLfLines(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// A SaveData.INI with the given second line and otherwise valid settings.
QByteArray SaveDataWith(int lineIndex, const QByteArray& text) {
    // Valid values in file order: enable, interval, unit, folder, file stem, daily flag, hour,
    // minute. For example, SaveDataWith(1, "75") replaces only the interval line.
    QList<QByteArray> lines{"Yes", "5", "sec", "C:\\KQ_DATA", "RUN", "1", "6", "30"};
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
    void foldersThatCannotBeCreatedAreReported_data();
    void foldersThatCannotBeCreatedAreReported();

private:
    // Writes a settings file byte for byte; a null array leaves the file missing.
    void writeCfg(const QString& name, const QByteArray& bytes);
    QStringList entriesBelow(const QString& folder) const;

    // Saved once in initTestCase, so cleanup can put HOME and the working folder back after each
    // test changes them.
    QByteArray originalHome_;
    QString originalCwd_;
    // Reset in cleanup, which deletes the folder and everything the loaders created in it.
    std::unique_ptr<QTemporaryDir> tmp_;
    QString home_;
    // writeCfg creates this folder only when it writes a file, so the missing rows run with no CFG
    // folder at all.
    QString cfg_;
};

void TestSettingsLoaders::initTestCase() {
    originalHome_ = qgetenv("HOME");
    originalCwd_ = QDir::currentPath();
}

// Every test runs in a fresh folder that is also the working folder and holds HOME, so that a path
// left unmapped ("C:\KQ_DATA" taken as a relative name) would land where the tests look.
void TestSettingsLoaders::init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    home_ = tmp_->path() + "/home";
    QVERIFY(QDir().mkdir(home_));
    qputenv("HOME", home_.toLocal8Bit());
    QVERIFY(QDir::setCurrent(tmp_->path()));
    QVERIFY(QDir().mkdir(tmp_->path() + "/program"));
    cfg_ = tmp_->path() + "/program/CFG";
}

void TestSettingsLoaders::cleanup() {
    QDir::setCurrent(originalCwd_);
    qputenv("HOME", originalHome_);
    tmp_.reset();
}

void TestSettingsLoaders::writeCfg(const QString& name, const QByteArray& bytes) {
    // A null QByteArray() leaves the file absent, while an empty "" writes a zero-byte file; the
    // data rows use both.
    if (bytes.isNull())
        return;
    QVERIFY(QDir().mkpath(cfg_));
    QFile file(cfg_ + u'/' + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList TestSettingsLoaders::entriesBelow(const QString& folder) const {
    QStringList entries;
    // Hidden and system entries are listed too, recursively, as paths relative to folder, then
    // sorted so the result does not depend on directory order.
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
    QTest::addColumn<bool>("ok");

    // What LoadCommConfig leaves when the file is short, empty or missing. The test state starts
    // from other values, so these can only come from the loader.
    const QStringList defaults{"COM1", "9600", "N", "8", "1", "PC-LINK STD", "OFF"};
    QTest::newRow("seven lines") << QByteArray("COM3\r\n19200\r\nO\r\n7\r\n2\r\nMODBUS ASCII\r\nON\r\n")
                                 << QStringList{"COM3", "19200", "O", "7", "2", "MODBUS ASCII", "ON"} << 0
                                 << true;
    // Line breaks may be LF alone with no final break. sumLen is 2 for "PC-LINK SUM" here, while
    // the lowercase "pc-link sum" row below expects 0.
    QTest::newRow("LF only, no final break, SUM")
        << QByteArray("COM10\n4800\nE\n8\n1\nPC-LINK SUM\nOFF")
        << QStringList{"COM10", "4800", "E", "8", "1", "PC-LINK SUM", "OFF"} << 2 << true;
    // Values are neither trimmed nor case-folded, and lines past the seventh are not read.
    QTest::newRow("taken unchanged, eighth line ignored")
        << QByteArray(" COM2 \r\n9600 \r\nn\r\n8\r\n1\r\npc-link sum\r\nOFF\r\nextra\r\n")
        << QStringList{" COM2 ", "9600 ", "n", "8", "1", "pc-link sum", "OFF"} << 0 << true;
    QTest::newRow("empty seventh line is a value")
        << QByteArray("COM4\r\n1200\r\nN\r\n8\r\n1\r\nMODBUS RTU\r\n\r\n")
        << QStringList{"COM4", "1200", "N", "8", "1", "MODBUS RTU", ""} << 0 << true;
    // Fewer than seven lines fail the load, and every value falls back to the defaults.
    QTest::newRow("six lines") << QByteArray("COM3\r\n19200\r\nE\r\n7\r\n2\r\nPC-LINK SUM\r\n") << defaults
                               << 0 << false;
    QTest::newRow("empty file") << QByteArray("") << defaults << 0 << false;
    QTest::newRow("missing") << QByteArray() << defaults << 0 << false;
}

void TestSettingsLoaders::commConfig() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, values);
    QFETCH(int, sumLen);
    QFETCH(bool, ok);
    writeCfg("Comm.CFG", file);

    // Starts from values that none of the rows expect, so each compared field proves the loader
    // wrote it.
    KqState state;
    state.gCommPort = "COM9";
    state.gCommBaud = "2400";
    state.gCommParity = "E";
    state.gCommDataBits = "7";
    state.gCommStopBits = "2";
    state.setProtocol("PC-LINK SUM");
    state.gRtsControl = "ON";

    QCOMPARE(LoadCommConfig(state, cfg_), ok);
    const QStringList read{state.gCommPort,     state.gCommBaud, state.gCommParity, state.gCommDataBits,
                           state.gCommStopBits, state.gProtocol, state.gRtsControl};
    QCOMPARE(read, values);
    QCOMPARE(state.gPcLinkSumLen, sumLen);
    // A missing Comm.CFG is not created by the loader.
    QCOMPARE(QFile::exists(cfg_ + "/Comm.CFG"), !file.isNull());
}

// ---- SetEnv.INI --------------------------------------------------------------------------------

void TestSettingsLoaders::usedMeters_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QVector<int>>("stations");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("ok");

    // On a failed load, the state holds one meter, station 1, with an empty name.
    const QVector<int> fallback{1};
    const QStringList fallbackNames{""};

    // The station is the line number. A line marks a meter only when it starts with O and a TAB,
    // so "X" lines are skipped.
    QTest::newRow("Korean description, X skipped")
        << "X\t\r\nO\t" + kKoreanDescription + "\r\nO\tB\r\n"
        << QVector<int>{2, 3} << QStringList{"1호기 가열로 똠", "B"} << true;
    QTest::newRow("LF only") << QByteArray("O\tA\nX\t\nO\tC\n") << QVector<int>{1, 3} << QStringList{"A", "C"}
                             << true;
    QTest::newRow("no final line break")
        << QByteArray("X\t\r\nO\tlast") << QVector<int>{2} << QStringList{"last"} << true;
    // Only an uppercase O directly followed by TAB counts. A lowercase o, or a space before or
    // after the O, marks no meter but still leaves the file valid.
    QTest::newRow("o and blanks mark no meter")
        << QByteArray("o\ta\r\n O\tb\r\nO \tc\r\nO\td\r\n") << QVector<int>{4} << QStringList{"d"} << true;
    QTest::newRow("X without TAB") << QByteArray("X\r\nO\tB\r\n") << QVector<int>{2} << QStringList{"B"}
                                   << true;
    // The description runs from the first TAB to the next one, so "O\tA\tB" names the meter "A".
    QTest::newRow("second TAB ends the description")
        << QByteArray("O\tA\tB\r\n") << QVector<int>{1} << QStringList{"A"} << true;
    QTest::newRow("empty description")
        << QByteArray("X\t\r\nO\t\r\n") << QVector<int>{2} << QStringList{""} << true;

    // The file as the Usable Meter dialog writes it: 99 lines, stations 1, 5 and 12 in use.
    QList<QByteArray> written;
    // O lines at stations 1, 5 and 12, and "X" plus TAB everywhere else.
    for (int station = 1; station <= 99; ++station)
        written << (station == 1 || station == 5 || station == 12 ? "O\tM" + QByteArray::number(station)
                                                                  : "X\t");
    QTest::newRow("99 lines") << CrLfLines(written) << QVector<int>{1, 5, 12}
                              << QStringList{"M1", "M5", "M12"} << true;
    // Stations end at 99: a hand-made 101st line names no meter.
    QTest::newRow("lines past 99") << CrLfLines(written + QList<QByteArray>{"O	M100", "O	M101"})
                                   << QVector<int>{1, 5, 12} << QStringList{"M1", "M5", "M12"} << true;

    // No meter marked and an empty file both succeed with zero meters; only the rows below fail.
    QTest::newRow("no meter marked") << QByteArray("X\t\r\nX\t\r\n") << QVector<int>{} << QStringList{}
                                     << true;
    QTest::newRow("empty file") << QByteArray("") << QVector<int>{} << QStringList{} << true;

    // An empty line, inside or at the end, or an O line with no TAB fails the whole file and gives
    // the fallback.
    QTest::newRow("empty line inside")
        << QByteArray("O\tA\r\n\r\nO\tC\r\n") << fallback << fallbackNames << false;
    QTest::newRow("empty line at the end")
        << QByteArray("O\tA\r\nO\tB\r\n\r\n") << fallback << fallbackNames << false;
    QTest::newRow("O without TAB") << QByteArray("X\t\r\nO\r\nO\tC\r\n") << fallback << fallbackNames
                                   << false;
    QTest::newRow("missing") << QByteArray() << fallback << fallbackNames << false;
}

void TestSettingsLoaders::usedMeters() {
    QFETCH(QByteArray, file);
    QFETCH(QVector<int>, stations);
    QFETCH(QStringList, names);
    QFETCH(bool, ok);
    writeCfg("SetEnv.INI", file);

    // A state and grids that already hold other meters: the loader replaces them.
    KqState state;
    // Four meters, all online, with gMeterLast 3 before loading. Afterwards the counts must follow
    // the file, every meter must be offline, and gMeterLast must be the count minus one, so -1
    // with no meters.
    state.gMeterNo = {7, 8, 9, 10};
    state.gMeterName = QStringList{"a", "b", "c", "d"};
    state.gMeterOnline = {true, true, true, true};
    state.gMeterLast = 3;
    MainGrids grids;
    grids.buildMeterRows(state.gMeterNo);

    QCOMPARE(LoadUsedMeters(state, grids, cfg_), ok);
    QCOMPARE(state.gMeterNo, stations);
    QCOMPARE(state.gMeterName, names);
    QCOMPARE(state.gMeterOnline, QVector<bool>(stations.size(), false));
    QCOMPARE(state.gMeterLast, int(stations.size()) - 1);

    // All three grids get one row per meter, and row i+1 shows the station number of meter i.
    for (const GridData* grid : {&grids.sprdStatus, &grids.sprdCommCNT, &grids.sprdMon})
        QCOMPARE(grid->maxRows(), int(stations.size()));
    for (int i = 0; i < stations.size(); ++i) {
        const QString station = QString::number(stations[i]);
        QCOMPARE(grids.sprdStatus.text(i + 1, StatusMeter), station);
        QCOMPARE(grids.sprdCommCNT.text(i + 1, 0), station);
        QCOMPARE(grids.sprdMon.text(i + 1, 0), station);
    }

    // The CFG folder exists even in the missing row, where writeCfg never made it, so the loader
    // creates it.
    QVERIFY(QDir(cfg_).exists());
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
    QTest::addColumn<bool>("ok");

    const QString kqData = "C:\\KQ_DATA";
    QTest::newRow("eight lines") << SaveDataWith(0, "Yes") << "Yes" << 5 << "sec" << kqData << "RUN" << true
                                 << 6 << 30 << true;
    QTest::newRow("LF only") << QByteArray("No\n10\nmin\nC:\\KQ_DATA\nKQ\n0\n23\n59\n") << "No" << 10 << "min"
                             << kqData << "KQ" << false << 23 << 59 << true;
    QTest::newRow("texts taken as they are")
        << QByteArray("yes\r\n1\r\nSec\r\nC:\\KQ_DATA\r\n Run 1\r\n1\r\n0\r\n0") << "yes" << 1 << "Sec"
        << kqData << " Run 1" << true << 0 << 0 << true;

    // The interval is read from its leading number, rounded half to even and kept within 1 to 60.
    // So "75" gives 60, "12abc" gives 12, "2.5" gives 2, "3.5" gives 4, and "-3", "0", "" and "x"
    // give 1.
    const QList<QPair<QByteArray, int>> intervals{{"0", 1},    {"75", 60}, {"12abc", 12}, {"-3", 1},
                                                  {"2.5", 2},  {"3.5", 4}, {"60.4", 60},  {"", 1},
                                                  {"1e9", 60}, {"x", 1}};
    for (const auto& [text, interval] : intervals)
        QTest::addRow("interval \"%s\"", text.constData())
            << SaveDataWith(1, text) << "Yes" << interval << "sec" << kqData << "RUN" << true << 6 << 30
            << true;

    // Daily holds only when the line reads as the number 1, so " 1" and "1.0" count. "0.6" does
    // not, though it would round to 1.
    const QList<QPair<QByteArray, bool>> dailies{{"1", true}, {"1.0", true},  {" 1", true}, {"0", false},
                                                 {"", false}, {"yes", false}, {"2", false}, {"0.6", false}};
    for (const auto& [text, daily] : dailies)
        QTest::addRow("daily \"%s\"", text.constData())
            << SaveDataWith(5, text) << "Yes" << 5 << "sec" << kqData << "RUN" << daily << 6 << 30 << true;

    // Half to even takes hour 7.5 up to 8. A minute that is not a number becomes 0.
    QTest::newRow("hour half to even")
        << SaveDataWith(6, "7.5") << "Yes" << 5 << "sec" << kqData << "RUN" << true << 8 << 30 << true;
    QTest::newRow("minute not a number")
        << SaveDataWith(7, "abc") << "Yes" << 5 << "sec" << kqData << "RUN" << true << 6 << 0 << true;

    // Seven lines fail and give the defaults: No, 1 min, C:\KQ_DATA, KQ, daily at 0:00.
    QTest::newRow("seven lines") << QByteArray("Yes\r\n5\r\nsec\r\nC:\\KQ_DATA\r\nRUN\r\n0\r\n6\r\n") << "No"
                                 << 1 << "min" << kqData << "KQ" << true << 0 << 0 << false;
    QTest::newRow("missing") << QByteArray() << "No" << 1 << "min" << kqData << "KQ" << true << 0 << 0
                             << false;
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
    QFETCH(bool, ok);
    writeCfg("SaveData.INI", file);

    KqState state;
    // Every old value differs from the expectation, and gDSaveDaily is set to the opposite of the
    // expected flag.
    state.gDSaveEnable = "Old";
    state.gDSaveInterval = 30;
    state.gDSaveUnit = "old";
    state.gDSaveFolder = "D:\\Old";
    state.gDSaveFileName = "OLD";
    state.gDSaveDaily = !daily;
    state.gDSaveDayHour = 5;
    state.gDSaveDayMinute = 6;

    // problem must come back empty in every row, the failing seven-line and missing rows included.
    QString problem = "not touched";
    QCOMPARE(LoadDataSaveConfig(state, cfg_, &problem), ok);
    QCOMPARE(state.gDSaveEnable, enable);
    QCOMPARE(state.gDSaveInterval, interval);
    QCOMPARE(state.gDSaveUnit, unit);
    QCOMPARE(state.gDSaveFolder, folder);
    QCOMPARE(state.gDSaveFileName, stem);
    QCOMPARE(state.gDSaveDaily, daily);
    QCOMPARE(state.gDSaveDayHour, hour);
    QCOMPARE(state.gDSaveDayMinute, minute);
    QCOMPARE(problem, QString());

    QVERIFY(QDir(cfg_).exists());
    QCOMPARE(QFile::exists(cfg_ + "/SaveData.INI"), !file.isNull());
    // KQ_DATA is made below HOME in every row, whether from the file's folder or from the default.
    QVERIFY(QDir(home_ + "/KQ_DATA").exists());
}

// The folder text stays as the file has it; the folder created is below HOME and nothing anywhere is
// named with a backslash or a drive letter.
void TestSettingsLoaders::dataFolderMappedBelowHome_data() {
    QTest::addColumn<QByteArray>("folderLine");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("created");

    QTest::newRow("C:\\KQ_DATA") << QByteArray("C:\\KQ_DATA") << "C:\\KQ_DATA"
                                 << "KQ_DATA";
    QTest::newRow("Korean, other drive") << "D:\\" + kKoreanFolder << "D:\\데이터"
                                         << "데이터";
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
    QVERIFY(LoadDataSaveConfig(state, cfg_, &problem));
    QCOMPARE(state.gDSaveFolder, folder);
    QCOMPARE(problem, QString());

    // Only the last component of the folder text is created below HOME. No entry under the
    // temporary folder may contain a backslash or a colon.
    QCOMPARE(entriesBelow(home_), QStringList{created});
    QVERIFY(QFileInfo(home_ + u'/' + created).isDir());
    for (const QString& entry : entriesBelow(tmp_->path()))
        QVERIFY2(!entry.contains(u'\\') && !entry.contains(u':'), qPrintable(entry));
}

// A folder that cannot be made makes the whole file count as unusable: every value takes its default
// and the default folder is made instead.
void TestSettingsLoaders::dataFolderNotCreatableTakesDefaults_data() {
    QTest::addColumn<QByteArray>("folderLine");
    QTest::addColumn<QString>("problemPart");

    // A folder whose parent is absent is not made along with its parents, and the problem names
    // the path with forward slashes. An empty folder line is reported as "" in quotes.
    QTest::newRow("parent missing") << QByteArray("C:\\NoParent\\Data") << "NoParent/Data";
    QTest::newRow("empty folder") << QByteArray("") << "\"\"";
}

void TestSettingsLoaders::dataFolderNotCreatableTakesDefaults() {
    QFETCH(QByteArray, folderLine);
    QFETCH(QString, problemPart);
    writeCfg("SaveData.INI", SaveDataWith(3, folderLine));

    KqState state;
    QString problem;
    QVERIFY(!LoadDataSaveConfig(state, cfg_, &problem));
    QCOMPARE(state.gDSaveEnable, "No");
    QCOMPARE(state.gDSaveInterval, 1);
    QCOMPARE(state.gDSaveUnit, "min");
    QCOMPARE(state.gDSaveFolder, "C:\\KQ_DATA");
    QCOMPARE(state.gDSaveFileName, "KQ");
    QCOMPARE(state.gDSaveDaily, true);
    QCOMPARE(state.gDSaveDayHour, 0);
    QCOMPARE(state.gDSaveDayMinute, 0);
    QVERIFY2(problem.contains(problemPart), qPrintable(problem));
    // Below HOME, only the default folder is made; none of the unusable folder is made.
    QCOMPARE(entriesBelow(home_), QStringList{"KQ_DATA"});
}

void TestSettingsLoaders::foldersThatCannotBeCreatedAreReported_data() {
    QTest::addColumn<QString>("cfgBelowTmp");
    QTest::addColumn<QString>("homeBelowTmp");
    QTest::addColumn<QStringList>("problemParts");

    QTest::newRow("CFG parent missing") << "missing/CFG"
                                        << "home" << QStringList{"missing/CFG"};
    QTest::newRow("HOME missing") << "program/CFG"
                                  << "nohome" << QStringList{"nohome/KQ_DATA"};
}

void TestSettingsLoaders::foldersThatCannotBeCreatedAreReported() {
    QFETCH(QString, cfgBelowTmp);
    QFETCH(QString, homeBelowTmp);
    QFETCH(QStringList, problemParts);
    // HOME points at a folder that may not exist. Either missing parent must be reported, not
    // created.
    qputenv("HOME", (tmp_->path() + u'/' + homeBelowTmp).toLocal8Bit());

    KqState state;
    QString problem;
    QVERIFY(!LoadDataSaveConfig(state, tmp_->path() + u'/' + cfgBelowTmp, &problem));
    for (const QString& part : problemParts)
        QVERIFY2(problem.contains(part), qPrintable(problem));
    QCOMPARE(state.gDSaveFolder, "C:\\KQ_DATA");
    // Neither missing parent was made as a side effect of the failed load.
    QVERIFY(!QDir(tmp_->path() + "/missing").exists());
    QVERIFY(!QDir(tmp_->path() + "/nohome").exists());
}

// The loaders need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSettingsLoaders)
#include "tst_settings_loaders.moc"
