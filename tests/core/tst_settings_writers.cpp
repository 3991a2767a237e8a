/*
 * Tests the monitor's settings writers and the loaders that read their files back. Each
 * data-driven test works in a fresh temporary CFG folder. It writes Comm.CFG, SetEnv.INI or
 * another settings file, compares the exact bytes on disk, and then reads them back with the
 * dialog's reader and the start-up loaders. The failure tests break the write on purpose: a size
 * limit, a file where the folder should be, a missing parent, bad text or a link in the file's
 * place. They then check the notice text and that the files on disk did not change.
 */
#include "tests/support/file_size_limit.h"
#include "tests/support/special_files.h"
#include "tests/support/sum_digits.h"
#include "tests/support/test_bytes.h"

#include "monitor/core/settings/block_colour_file.h"
#include "monitor/core/settings/comm_config_writer.h"
#include "monitor/core/settings/data_save_config.h"
#include "monitor/core/settings/meter_list_writer.h"
#include "monitor/core/settings/pass_word_store.h"
#include "monitor/core/settings/settings_loaders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kq;

// These declarations let QTest::addColumn and QFETCH carry the settings struct and the row list as
// test data.
Q_DECLARE_METATYPE(kq::CommSettings)
Q_DECLARE_METATYPE(kq::MeterListRows)

namespace {

// "1호기 가열로 똠" and its code page 949 bytes; "똠" exists only in the Windows extension of EUC-KR.
const QString kKorean = QString::fromUtf8("1호기 가열로 똠");
// meterListGolden compares these bytes against the written file byte for byte, so the test checks
// the writer's encoding and not just the text that reads back.
const QByteArray kKoreanBytes = "1\xC8\xA3\xB1\xE2 \xB0\xA1\xBF\xAD\xB7\xCE \x8C\x63";

// Rows with the given stations marked "O" and described.
MeterListRows Rows(const QList<QPair<int, QString>>& marked) {
    // The rows start as the designed defaults, and stations are 1-based, so {5, "B"} replaces
    // rows[4] with an in-use mark and description "B".
    MeterListRows rows = DesignedMeterRows();
    for (const auto& [station, description] : marked)
        rows[station - 1] = {kMeterInUse, description};
    return rows;
}

// The 99 lines of SetEnv.INI, "X" TAB for every station not given.
QByteArray SetEnvBytes(const QMap<int, QByteArray>& lines) {
    QByteArray bytes;
    // Every station from 1 to kStationCount gets a CRLF-ended line. For example, SetEnvBytes({{3,
    // "O\tC"}}) gives two "X\t\r\n" lines, then "O\tC\r\n", then "X\t\r\n" for the rest.
    for (int station = 1; station <= kStationCount; ++station)
        bytes += lines.value(station, "X\t") + "\r\n";
    return bytes;
}

} // namespace

class TestSettingsWriters : public QObject {
    Q_OBJECT
private slots:
    void init();

    void commConfigGolden_data();
    void commConfigGolden();
    void meterListGolden_data();
    void meterListGolden();
    void meterListRowsRead_data();
    void meterListRowsRead();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();
    void everyWriterRefusesALink_data();
    void everyWriterRefusesALink();

private:
    // init replaces this before every row, so each row starts with an empty folder. The old
    // QTemporaryDir deletes its tree when it is destroyed.
    std::unique_ptr<QTemporaryDir> tmp_;
    // init does not create this folder, so the golden tests also check that the writers create it
    // themselves.
    QString cfg_;
};

void TestSettingsWriters::init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    cfg_ = tmp_->filePath("CFG");
}

// The file is exactly the seven lines, and the start-up loader reads back the same seven values.
void TestSettingsWriters::commConfigGolden_data() {
    QTest::addColumn<CommSettings>("settings");
    QTest::addColumn<QByteArray>("bytes");
    // sumLen is what SumDigitsOf gives for the protocol as loaded: 2 for "PC-LINK SUM" and 0 for
    // the other rows.
    QTest::addColumn<int>("sumLen");
    QTest::newRow("COM3, MODBUS ASCII")
        << CommSettings{"COM3", "19200", "E", "7", "2", "MODBUS ASCII", "ON"}
        << QByteArray("COM3\r\n19200\r\nE\r\n7\r\n2\r\nMODBUS ASCII\r\nON\r\n") << 0;
    QTest::newRow("COM16, PC-LINK SUM")
        << CommSettings{"COM16", "1200", "O", "8", "1", "PC-LINK SUM", "OFF"}
        << QByteArray("COM16\r\n1200\r\nO\r\n8\r\n1\r\nPC-LINK SUM\r\nOFF\r\n") << 2;
    QTest::newRow("by-id link") << CommSettings{"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0",
                                                "9600",
                                                "N",
                                                "8",
                                                "1",
                                                "MODBUS RTU",
                                                "OFF"}
                                << QByteArray(
                                       "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0\r\n9600\r\nN\r\n8\r\n1"
                                       "\r\nMODBUS RTU\r\nOFF\r\n")
                                << 0;
}

void TestSettingsWriters::commConfigGolden() {
    QFETCH(CommSettings, settings);
    QFETCH(QByteArray, bytes);
    QFETCH(int, sumLen);
    // A sentinel value: a successful write must leave the notice string as it was.
    QString notice = "not touched";
    QVERIFY(WriteCommConfig(settings, cfg_, &notice));
    QCOMPARE(notice, QString("not touched"));
    QCOMPARE(ReadFileBytes(cfg_ + "/Comm.CFG"), bytes);

    KqState state;
    QVERIFY(LoadCommConfig(state, cfg_));
    // Comparing lines() checks the loaded values field by field in file order, against the same
    // seven lines the writer produced.
    QCOMPARE(state.commSettings.lines(), settings.lines());
    QCOMPARE(SumDigitsOf(state.commSettings.protocol), sumLen);
}

// 99 lines, "O" or "X", a TAB and the description in code page 949; read back by the dialog's reader
// as the same rows and by the start-up loader as the same meters.
void TestSettingsWriters::meterListGolden_data() {
    QTest::addColumn<MeterListRows>("rows");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<MeterListRows>("readBack");
    QTest::addColumn<QVector<int>>("stations");
    QTest::addColumn<QStringList>("names");

    // Station 12 is in use with an empty description, and its line still keeps the TAB: "O\t".
    const MeterListRows korean = Rows({{1, kKorean}, {5, "B"}, {12, ""}});
    QTest::newRow("Korean description")
        << korean << SetEnvBytes({{1, "O\t" + kKoreanBytes}, {5, "O\tB"}, {12, "O\t"}}) << korean
        << QVector<int>{1, 5, 12} << QStringList{kKorean, "B", ""};

    MeterListRows described = Rows({{99, "last"}});
    // Station 2 stays "X" but keeps its description in the file. The loader's stations and names
    // list only station 99, the one marked "O".
    described[1].description = QString::fromUtf8("예비");
    QTest::newRow("description kept beside X")
        << described << SetEnvBytes({{2, "X\t\xBF\xB9\xBA\xF1"}, {99, "O\tlast"}}) << described
        << QVector<int>{99} << QStringList{"last"};

    // Nothing a description holds can break its line: TAB, CR and LF become blanks.
    const MeterListRows broken = Rows({{3, "a\tb\r\nc\x01"}});
    QTest::newRow("TAB, CR, LF in a description")
        << broken << SetEnvBytes({{3, "O\ta b  c "}}) << Rows({{3, "a b  c "}}) << QVector<int>{3}
        << QStringList{"a b  c "};

    // A mark other than "O" means not in use and is written "X".
    MeterListRows marks = Rows({{4, "D"}});
    // Index 5 is station 6. Both "o" here and " O" on station 7 are written as "X", and they read
    // back as the designed rows.
    marks[5].usable = "o";
    marks[6].usable = " O";
    QTest::newRow("marks other than O")
        << marks << SetEnvBytes({{4, "O\tD"}}) << Rows({{4, "D"}}) << QVector<int>{4} << QStringList{"D"};

    // 300 characters are cut to the first 200 on write, and the read back is exactly
    // longText.left(200).
    const QString longText(300, u'가');
    QTest::newRow("description cut") << Rows({{1, longText}})
                                     << SetEnvBytes({{1, "O\t" + QByteArray("\xB0\xA1").repeated(200)}})
                                     << Rows({{1, longText.left(200)}}) << QVector<int>{1}
                                     << QStringList{longText.left(200)};
}

void TestSettingsWriters::meterListGolden() {
    QFETCH(MeterListRows, rows);
    QFETCH(QByteArray, bytes);
    QFETCH(MeterListRows, readBack);
    QFETCH(QVector<int>, stations);
    QFETCH(QStringList, names);
    QVERIFY(WriteMeterList(rows, cfg_));
    QCOMPARE(ReadFileBytes(cfg_ + "/SetEnv.INI"), bytes);
    QVERIFY(ReadMeterListRows(cfg_) == readBack);

    KqState state;
    MeterModel meters;
    MainGrids grids;
    // The loader must list only the stations marked "O", in order, with their descriptions as
    // names, matching the stations and names columns.
    QVERIFY(LoadUsedMeters(state, meters, grids, cfg_));
    QCOMPARE(state.gMeterNo, stations);
    QCOMPARE(state.gMeterName, names);
}

// The dialog's reader: the rows of the lines it could read, the designed rows for the others, and
// the first line or the file it could not read named.
void TestSettingsWriters::meterListRowsRead_data() {
    // A null QByteArray means no file is created. QByteArray("") is empty but not null, so it
    // writes a zero-byte file.
    QTest::addColumn<QByteArray>("file"); // null: no file
    QTest::addColumn<MeterListRows>("rows");
    QTest::addColumn<QString>("notice");
    // %1 is used twice because the line number is also the station number.
    const QString lineNotice = "SetEnv.INI could not be read whole (line %1 %2); station %1 is shown as not "
                               "in use, and OK writes it so.";

    QTest::newRow("missing") << QByteArray() << DesignedMeterRows() << "";
    QTest::newRow("empty") << QByteArray("") << DesignedMeterRows() << "";
    // Lines ending in LF alone are read like CRLF lines.
    QTest::newRow("two lines, LF only") << QByteArray("X\tspare\nO\tB\n") << [] {
        MeterListRows r = Rows({{2, "B"}});
        r[0].description = "spare";
        return r;
    }() << "";
    QTest::newRow("empty line") << QByteArray("O\tA\r\n\r\nO\tC\r\n") << Rows({{1, "A"}, {3, "C"}})
                                << lineNotice.arg(2).arg("is empty");
    QTest::newRow("line without TAB") << QByteArray("O\tA\r\nO\r\nO\tC\r\n") << Rows({{1, "A"}, {3, "C"}})
                                      << lineNotice.arg(2).arg("has no TAB");
    // A third TAB-separated field is dropped without a notice.
    QTest::newRow("third field dropped") << QByteArray("O\tA\tB\r\n") << Rows({{1, "A"}}) << "";
    // The reader keeps a lower-case "o" as it is; only the writer turns such a mark into "X".
    QTest::newRow("lower-case o kept as read") << QByteArray("o\tA\r\n") << [] {
        MeterListRows r = DesignedMeterRows();
        r[0] = {"o", "A"};
        return r;
    }() << "";
    // The size is given explicitly so the bytes after the embedded NUL are kept rather than ending
    // the array there.
    QTest::newRow("garbled: NUL") << QByteArray("O\tA\r\nO\tB\x00\r\nO\tC\r\n", 17)
                                  << Rows({{1, "A"}, {3, "C"}}) << lineNotice.arg(2).arg("is not text");
    QTest::newRow("garbled: line of 5000 characters")
        << "O\tA\r\nO\t" + QByteArray(5000, 'd') + "\r\n"
        << Rows({{1, "A"}}) << lineNotice.arg(2).arg("is longer than 4096 characters");
    QTest::newRow("two garbled lines, the first named")
        << QByteArray("\x01\r\nO\tB\r\n\r\n") << Rows({{2, "B"}}) << lineNotice.arg(1).arg("is not text");
    // A 100th line is ignored without any notice.
    QTest::newRow("lines past 99 ignored") << SetEnvBytes({{99, "O\tZ"}}) + "O\tM100\r\n"
                                           << Rows({{99, "Z"}}) << "";
    // An empty line past 99 is also ignored, so it raises no notice.
    QTest::newRow("garbled line past 99 ignored") << SetEnvBytes({{99, "O\tZ"}}) + "\r\n"
                                                  << Rows({{99, "Z"}}) << "";
}

void TestSettingsWriters::meterListRowsRead() {
    QFETCH(QByteArray, file);
    QFETCH(MeterListRows, rows);
    QFETCH(QString, notice);
    // For the "missing" row neither the folder nor the file exists when the reader runs.
    if (!file.isNull()) {
        QVERIFY(QDir().mkpath(cfg_));
        QVERIFY(WriteFileBytes(cfg_ + "/SetEnv.INI", file));
    }
    QString told = "not touched";
    const MeterListRows read = ReadMeterListRows(cfg_, &told);
    // An empty expected notice means the reader must not touch told at all.
    QCOMPARE(told, notice.isEmpty() ? QString("not touched") : notice);
    // The reader always returns kStationCount rows, whatever the file holds.
    QCOMPARE(read.size(), kStationCount);
    for (int i = 0; i < kStationCount; ++i) {
        QCOMPARE(read[i].usable, rows[i].usable);
        QCOMPARE(read[i].description, rows[i].description);
    }
}

// A write that cannot be completed reports the file and why, and leaves what was on disk as it was,
// with no temporary file beside it.
void TestSettingsWriters::failedWriteLeavesTheOldFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("notice");
    // Each file gets three rows: the disk fills up, the CFG path is a file, or the parent folder
    // is missing.
    for (const QString file : {"Comm.CFG", "SetEnv.INI"}) {
        // Comm.CFG of the defaults is 39 bytes, SetEnv.INI of one meter 397.
        QTest::addRow("%s, disk full", qPrintable(file))
            << file << "disk full"
            << file + QString(
                          " could not be written (only 8 of %1 bytes could be written); nothing was changed.")
                          .arg(file == "Comm.CFG" ? 39 : 397);
        QTest::addRow("%s, CFG is a file", qPrintable(file))
            << file << "CFG is a file"
            << file + " could not be written (\"" + QString("%1") +
                   "\" is not a folder); nothing was changed.";
        QTest::addRow("%s, parent missing", qPrintable(file))
            << file << "parent missing"
            << file + " could not be written (folder \"" + QString("%1") +
                   "\" could not be created); nothing was changed.";
    }
    QTest::newRow("Comm.CFG, port with a line break")
        << "Comm.CFG"
        << "line break"
        << "Comm.CFG could not be written (line 1 holds a control character); nothing was changed.";
    // It would read back as "?" in its place: the file would not be what the operator typed.
    QTest::newRow("SetEnv.INI, description outside code page 949")
        << "SetEnv.INI"
        << "outside code page 949"
        << "SetEnv.INI could not be written (line 1 holds a character outside code page 949); nothing was "
           "changed.";
}

void TestSettingsWriters::failedWriteLeavesTheOldFile() {
    QFETCH(QString, file);
    QFETCH(QString, how);
    QFETCH(QString, notice);
    // These old contents are what must still be on disk after the failed write.
    const QByteArray old = "old\r\n";
    QString folder = cfg_;
    // cfg_ itself is a regular file, so the writer cannot use it as a folder.
    if (how == "CFG is a file") {
        QVERIFY(WriteFileBytes(cfg_, old));
    } else if (how == "parent missing") {
        // The folder sits under a missing parent. The check below shows the writer does not create
        // "missing".
        folder = tmp_->filePath("missing/CFG");
    } else {
        QVERIFY(QDir().mkpath(cfg_));
        QVERIFY(WriteFileBytes(cfg_ + u'/' + file, old));
    }
    CommSettings settings;
    if (how == "line break")
        settings.port = "COM1\nCOM2";

    QString told;
    bool written = false;
    {
        // Comm.CFG is some 40 bytes, SetEnv.INI some 300: neither fits.
        std::optional<FileSizeLimit> full;
        if (how == "disk full")
            full.emplace(8);
        // The code page row gets a description the notice says lies outside code page 949; every
        // other row uses "A".
        const QString description = how == "outside code page 949" ? QString::fromUtf8("S\xC3\xBC") : "A";
        written = file == "Comm.CFG" ? WriteCommConfig(settings, folder, &told)
                                     : WriteMeterList(Rows({{1, description}}), folder, &told);
    }
    QVERIFY(!written);
    // The notice names the folder with native separators, so the expected path is converted the
    // same way.
    QCOMPARE(told, notice.contains("%1") ? notice.arg(QDir::toNativeSeparators(folder)) : notice);
    if (how == "CFG is a file") {
        QCOMPARE(ReadFileBytes(cfg_), old);
    } else if (how == "parent missing") {
        QVERIFY(!QDir(tmp_->filePath("missing")).exists());
    } else {
        QCOMPARE(ReadFileBytes(cfg_ + u'/' + file), old);
        // Hidden entries are listed too, so a temporary file of any name left beside the old file
        // would make this fail.
        QCOMPARE(QDir(cfg_).entryList(QDir::Files | QDir::Hidden), QStringList{file});
    }
}

// Every settings file the monitor writes goes through the shared writer: a link in the file's place
// is refused with the reason, and neither the link nor the file it points to changes.
void TestSettingsWriters::everyWriterRefusesALink_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("told"); // %1: the path of the file
    // The two config writers wrap the refusal in their own notice, SaveData.INI and MultiColor.CFG
    // report it bare, and KQ.PAS puts the path in front of it.
    const QString refused = RefusalOf(Placed::OutsideLink);
    QTest::newRow("Comm.CFG") << "Comm.CFG"
                              << "Comm.CFG could not be written (" + refused + "); nothing was changed.";
    QTest::newRow("SetEnv.INI") << "SetEnv.INI"
                                << "SetEnv.INI could not be written (" + refused + "); nothing was changed.";
    QTest::newRow("SaveData.INI") << "SaveData.INI" << refused;
    QTest::newRow("MultiColor.CFG") << "MultiColor.CFG" << refused;
    // Because of %1, this row is checked with contains on the filled-in path instead of an exact
    // compare.
    QTest::newRow("KQ.PAS") << "KQ.PAS"
                            << "%1: " + refused;
}

void TestSettingsWriters::everyWriterRefusesALink() {
    QFETCH(QString, file);
    QFETCH(QString, told);
    QVERIFY(QDir().mkpath(cfg_) && QDir().mkpath(tmp_->filePath("aside")));
    const QString path = cfg_ + u'/' + file;
    // A link is placed where the file would go, pointing into the "aside" folder.
    QVERIFY(PlaceAt(Placed::OutsideLink, path, tmp_->filePath("aside")));
    // A snapshot of the whole temporary tree, compared at the end to show that neither the link
    // nor its target changed.
    const QStringList before = TreeState(tmp_->path());
    QString error;
    // written starts as true, so a branch that returned nothing would still fail the !written
    // check.
    bool written = true;
    if (file == "Comm.CFG")
        written = WriteCommConfig(CommSettings{}, cfg_, &error);
    else if (file == "SetEnv.INI")
        written = WriteMeterList(Rows({{1, "A"}}), cfg_, &error);
    else if (file == "SaveData.INI")
        written = WriteDataSaveFile(cfg_, DataSaveSettings{}, &error);
    else if (file == "MultiColor.CFG")
        written = WriteBlockColourFile(path, {BlockColour{}}, &error);
    else
        written = PassWordStore(cfg_).SavePassWord("new", &error);
    QVERIFY(!written);
    if (told.contains("%1"))
        QVERIFY2(error.contains(told.arg(path)), qPrintable(error));
    else
        QCOMPARE(error, told);
    QCOMPARE(TreeState(tmp_->path()), before);
}

// The tests need no GUI. The moc include is needed because the Q_OBJECT class is declared in this
// .cpp file.
QTEST_GUILESS_MAIN(TestSettingsWriters)
#include "tst_settings_writers.moc"
