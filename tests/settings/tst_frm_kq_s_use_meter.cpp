#include "settings_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/screen_reader.h"

#include "monitor/settings/usable_meter_dialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <optional>

using namespace kq;

namespace {

// "가열로" in code page 949.
const QByteArray kFurnaceBytes = "\xB0\xA1\xBF\xAD\xB7\xCE";
const QString kFurnace = QString::fromUtf8("가열로");

// The 99 lines of SetEnv.INI, "X" TAB for every station not given.
QByteArray SetEnvBytes(const QMap<int, QByteArray>& lines) {
    QByteArray bytes;
    for (int station = 1; station <= kStationCount; ++station)
        bytes += lines.value(station, "X\t") + "\r\n";
    return bytes;
}

using Col = frmKQ_S_UseMeter::Column;

QString Cell(const frmKQ_S_UseMeter& d, int station, int col) {
    return d.sprdList->item(station - 1, col)->text();
}

// The meters in use and the first column of each of the three grids, as one text.
QString MetersText(const SettingsFixture& f) {
    QStringList stations, rows;
    for (int station : f.state.gMeterNo)
        stations << QString::number(station);
    for (int row = 1; row <= f.grids.sprdStatus.maxRows(); ++row)
        rows << f.grids.sprdStatus.text(row, StatusMeter) + u'/' + f.grids.sprdCommCNT.text(row, 0) + u'/' +
                    f.grids.sprdMon.text(row, 0);
    return QStringLiteral("%1 | %2 | %3 | last %4 | station %5")
        .arg(stations.join(u','), f.state.gMeterName.join(u','), rows.join(u' '))
        .arg(f.state.gMeterLast)
        .arg(f.state.gStation);
}

} // namespace

class TestFrmKqSUseMeter : public QObject {
    Q_OBJECT
private slots:
    void loadShowsTheFile();
    void okWritesAndRebuildsTheMeters();
    void garbledLineKeepsTheOtherRows();
    void typedDescriptionCannotBreakTheFile();
    void okRefusedOrFailedKeepsEverything_data();
    void okRefusedOrFailedKeepsEverything();
    void cancelChangesNothing();
};

void TestFrmKqSUseMeter::loadShowsTheFile() {
    SettingsFixture f;
    f.writeFile("SetEnv.INI",
                "X\tspare\r\nO\t" + kFurnaceBytes + "\r\no\tlower\r\n\r\nO\tafter the empty line\r\n");
    frmKQ_S_UseMeter dialog(*f.context);
    QCOMPARE(dialog.windowTitle(), QString("Usable Meter"));
    QCOMPARE(dialog.sprdList->rowCount(), 99);
    QCOMPARE(dialog.sprdList->model()->headerData(Col::ColStation, Qt::Horizontal).toString(),
             QString("M-No"));
    QCOMPARE(dialog.sprdList->model()->headerData(Col::ColUsable, Qt::Horizontal).toString(),
             QString("Usable"));
    QCOMPARE(dialog.sprdList->model()->headerData(Col::ColDescription, Qt::Horizontal).toString(),
             QString("Description"));
    // A screen reader is handed the columns shown, not the meter list's hidden model column.
    if (screen_reader::SwitchOn()) {
        QCOMPARE(screen_reader::ReadTableRow(dialog.sprdList, -1),
                 (QStringList{"M-No", "Usable", "Description"}));
        QCOMPARE(screen_reader::ReadTableRow(dialog.sprdList, 0), (QStringList{"1", "X", "spare"}));
    }
    // The empty line shows as not in use and is named; the lines after it are still read.
    const QStringList expected{
        "1 X spare", "2 O " + kFurnace, "3 o lower", "4 X ", "5 O after the empty line", "6 X ", "99 X "};
    QCOMPARE(dialog.lblNotice->text(),
             QString("SetEnv.INI could not be read whole (line 4 is empty); station 4 "
                     "is shown as not in use, and OK writes it so."));
    for (const QString& line : expected) {
        const int station = line.section(u' ', 0, 0).toInt();
        QCOMPARE(Cell(dialog, station, Col::ColStation) + u' ' + Cell(dialog, station, Col::ColUsable) +
                     u' ' + Cell(dialog, station, Col::ColDescription),
                 line);
    }
    // Light green and white rows, black text.
    QCOMPARE(dialog.sprdList->item(0, Col::ColUsable)->background().color(), QColor(0xC0, 0xFF, 0xC0));
    QCOMPARE(dialog.sprdList->item(1, Col::ColUsable)->background().color(), QColor(Qt::white));
    QCOMPARE(dialog.sprdList->item(2, Col::ColDescription)->background().color(), QColor(0xC0, 0xFF, 0xC0));
    QCOMPARE(dialog.sprdList->item(0, Col::ColDescription)->foreground().color(), QColor(Qt::black));
}

// Stations 1, 5 and 12 marked: the file, the lists and the three grids' rows, and the selected
// station 7, no longer in use, moved to station 1.
void TestFrmKqSUseMeter::okWritesAndRebuildsTheMeters() {
    SettingsFixture f;
    f.grids.sprdStatus.setText(1, StatusSts, "OK");
    frmKQ_S_UseMeter dialog(*f.context);
    dialog.show();
    for (int station : {12, 1, 5})
        dialog.sprdList_Click(Col::ColUsable, station);
    dialog.sprdList_Click(Col::ColDescription, 3); // not the mark: no change
    // Space on a mark switches it as a click does: 20 on, then off again.
    dialog.sprdList->setCurrentCell(19, Col::ColUsable);
    QTest::keyClick(dialog.sprdList, Qt::Key_Space);
    QCOMPARE(Cell(dialog, 20, Col::ColUsable), QString("O"));
    QTest::keyClick(dialog.sprdList, Qt::Key_Space);
    QCOMPARE(Cell(dialog, 20, Col::ColUsable), QString("X"));
    dialog.sprdList->item(4, Col::ColDescription)->setText(kFurnace);
    QCOMPARE(Cell(dialog, 5, Col::ColUsable), QString("O"));
    QCOMPARE(Cell(dialog, 3, Col::ColUsable), QString("X"));
    dialog.btnOK->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.desktop.messages, QStringList());
    QCOMPARE(f.fileBytes("SetEnv.INI"), SetEnvBytes({{1, "O\t"}, {5, "O\t" + kFurnaceBytes}, {12, "O\t"}}));
    QCOMPARE(MetersText(f), "1,5,12 | ," + kFurnace + ", | 1/1/1 5/5/5 12/12/12 | last 2 | station 1");
    QCOMPARE(f.grids.sprdStatus.text(1, StatusSts), QString());
}

// One garbled line: the rows before and after it are shown and written back; only its own row shows,
// and is written, as not in use.
void TestFrmKqSUseMeter::garbledLineKeepsTheOtherRows() {
    SettingsFixture f;
    f.writeFile("SetEnv.INI", SetEnvBytes({{1, "O\tA"},
                                           {2, "X\tspare"},
                                           {3, QByteArray("O\tbad\0", 7)},
                                           {4, "O\t" + kFurnaceBytes},
                                           {50, "O\tE"}}));
    frmKQ_S_UseMeter dialog(*f.context);
    dialog.show();
    QVERIFY(dialog.lblNotice->isVisible());
    QCOMPARE(dialog.lblNotice->text(),
             QString("SetEnv.INI could not be read whole (line 3 is not text); station 3 "
                     "is shown as not in use, and OK writes it so."));
    QStringList shown;
    for (int station : {1, 2, 3, 4, 50})
        shown << Cell(dialog, station, Col::ColUsable) + Cell(dialog, station, Col::ColDescription);
    QCOMPARE(shown, (QStringList{"OA", "Xspare", "X", "O" + kFurnace, "OE"}));
    dialog.sprdList_Click(Col::ColUsable, 7);
    dialog.btnOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(
        f.fileBytes("SetEnv.INI"),
        SetEnvBytes({{1, "O\tA"}, {2, "X\tspare"}, {4, "O\t" + kFurnaceBytes}, {7, "O\t"}, {50, "O\tE"}}));
    QCOMPARE(f.state.gMeterNo, (QVector<int>{1, 4, 7, 50}));
}

void TestFrmKqSUseMeter::typedDescriptionCannotBreakTheFile() {
    SettingsFixture f;
    frmKQ_S_UseMeter dialog(*f.context);
    dialog.show();
    dialog.sprdList_Click(Col::ColUsable, 2);
    dialog.sprdList->item(1, Col::ColDescription)->setText("kiln\t2\r\nnorth");
    QCOMPARE(Cell(dialog, 2, Col::ColDescription), QString("kiln 2  north"));
    dialog.sprdList->item(2, Col::ColDescription)->setText(QString(300, u'x'));
    QCOMPARE(Cell(dialog, 3, Col::ColDescription), QString(200, u'x'));
    dialog.btnOK->click();
    QCOMPARE(f.fileBytes("SetEnv.INI"),
             SetEnvBytes({{2, "O\tkiln 2  north"}, {3, "X\t" + QByteArray(200, 'x')}}));
    QCOMPARE(f.state.gMeterName, QStringList{"kiln 2  north"});
}

// OK with no meter in use is refused; a write that fails is told. Either way the dialog stays open and
// the file, the meter lists and the grids stay as they were.
void TestFrmKqSUseMeter::okRefusedOrFailedKeepsEverything_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::newRow("no meter marked") << "none marked"
                                     << "No meter is marked \"O\". Mark at least one meter in use.";
    QTest::newRow("disk full")
        << "disk full"
        << "SetEnv.INI could not be written (only 8 of 397 bytes could be written); nothing was changed.";
    QTest::newRow("CFG folder gone, parent missing")
        << "parent missing"
        << "SetEnv.INI could not be written (folder \"%1\" could not be created); nothing was changed.";
}

void TestFrmKqSUseMeter::okRefusedOrFailedKeepsEverything() {
    QFETCH(QString, how);
    QFETCH(QString, message);
    SettingsFixture f;
    const QByteArray old = "X\t\r\nX\t\r\nO\tC\r\n";
    f.writeFile("SetEnv.INI", old);
    f.grids.sprdStatus.setText(2, StatusSts, "OK");
    f.grids.sprdCommCNT.setText(2, CountOk, "41");
    const QString before = MetersText(f);

    std::unique_ptr<frmKQ_S_UseMeter> dialog;
    if (how == "parent missing") {
        // A folder below one that does not exist cannot be made.
        f.context->cfgFolder = f.tmp.filePath("gone/CFG");
    }
    dialog = std::make_unique<frmKQ_S_UseMeter>(*f.context);
    dialog->show();
    dialog->sprdList_Click(Col::ColUsable, 3); // the only meter: now none
    if (how != "none marked")
        dialog->sprdList_Click(Col::ColUsable, 9);
    {
        std::optional<FileSizeLimit> full;
        if (how == "disk full")
            full.emplace(8);
        dialog->btnOK->click();
    }
    QCOMPARE(f.desktop.messages,
             QStringList{"inform|Usable Meter|" +
                         (message.contains("%1") ? message.arg(QDir::toNativeSeparators(f.context->cfgFolder))
                                                 : message)});
    QVERIFY(dialog->isVisible());
    QCOMPARE(f.fileBytes("SetEnv.INI"), old);
    QCOMPARE(MetersText(f), before);
    QCOMPARE(f.grids.sprdStatus.text(2, StatusSts), QString("OK"));
    QCOMPARE(f.grids.sprdCommCNT.text(2, CountOk), QString("41"));
}

void TestFrmKqSUseMeter::cancelChangesNothing() {
    SettingsFixture f;
    const QString before = MetersText(f);
    frmKQ_S_UseMeter dialog(*f.context);
    dialog.show();
    dialog.sprdList_Click(Col::ColUsable, 1);
    dialog.btnCancel->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(MetersText(f), before);
    QVERIFY(!QFile::exists(f.cfg + "/SetEnv.INI"));
}

QTEST_MAIN(TestFrmKqSUseMeter)
#include "tst_frm_kq_s_use_meter.moc"
