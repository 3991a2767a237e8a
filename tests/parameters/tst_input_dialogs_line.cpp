/*
 * Runs the input settings and input type dialogs against a simulated meter on a line, once per
 * protocol. Each row opens the map and waits for its refresh. It then clicks a register so that a
 * desktop handler fills and accepts the dialog that opens. Finally it checks the first frames
 * sent, that the simulator rejected none of them, and the map cells after the next refresh.
 */
#include "context_fixture.h"
#include "line_fixture.h"

#include "monitor/parameters/input_settings_dialog.h"
#include "monitor/parameters/input_type_picker_dialog.h"
#include "monitor/parameters/map_dialog.h"
#include "tests/support/protocol_names.h"

#include <QPushButton>
#include <QtTest>

using namespace kq;

class TestInputDialogsOnTheLine : public QObject {
    Q_OBJECT
private slots:
    void write_data();
    void write();
};

void TestInputDialogsOnTheLine::write_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("reg"); // the register clicked on the map
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QStringList>("shown"); // "register=text" on the map after the re-read

    // After the write, 617 and 618 show the typed 10 and -1.5, while 612 and 619 keep their prior
    // readings.
    const QStringList input{"617=10", "618=-1.5", "612=999.9", "619=OFF"};
    // PC-LINK SUM carries the whole write in one frame.
    QTest::newRow("input PC-LINK SUM")
        << kProtocolPcLinkSum << 617
        << QStringList{"05DWR,06,0611,0000,0612,270F,0613,F831,0617,000A,0618,FFF1,0619,0000"} << input;
    // MODBUS RTU splits the same write into two frames, and clicking 618 opens the same dialog as
    // 617.
    QTest::newRow("input MODBUS RTU")
        << kProtocolModbusRtu << 618
        << QStringList{"051002630003060000270FF831", "05100269000306000AFFF10000"} << input;
    // The type dialog writes register 610 alone, and the map then reads 21 there.
    QTest::newRow("type PC-LINK SUM") << kProtocolPcLinkSum << 610 << QStringList{"05DWR,01,0610,0015"}
                                      << QStringList{"610=21", "612=999.9"};
    QTest::newRow("type MODBUS RTU") << kProtocolModbusRtu << 610 << QStringList{"051002620001020015"}
                                     << QStringList{"610=21", "612=999.9"};
}

// Open the map, read, write through the dialog: the frames go on the line, the meter takes them,
// and the map shows the new values after the read that follows.
void TestInputDialogsOnTheLine::write() {
    QFETCH(QString, protocol);
    QFETCH(int, reg);
    QFETCH(QStringList, frames);
    QFETCH(QStringList, shown);
    LineFixture f(protocol);
    frmKQ_P_Main map(*f.context);
    // Waits until the map's refresh timer is active, then calls its handler directly so one
    // refresh runs at a known point; false means the wait failed.
    const auto runUntilMapRefresh = [&] {
        if (!f.runUntil([&] { return map.tmrRefresh.isActive(); }))
            return false;
        map.tmrRefresh_Timer();
        return true;
    };
    const auto cell = [&](int r) { return map.map().text(RegisterRow(r), RegisterCol(r)); };
    QVERIFY(runUntilMapRefresh());
    QCOMPARE(cell(617), QString("0"));

    // The handler runs when a dialog goes modal and answers whichever of the two dialogs it is;
    // clicking cell (1, 15) picks a type in the type dialog.
    f.desktop.handlers.push_back([](QDialog& dialog) {
        if (auto* in = qobject_cast<frmKQ_P_IN*>(&dialog)) {
            Type(in->txtFILT, "10");
            Type(in->txtBIAS, "-1.5");
            in->btnOK->click();
        } else if (auto* inp = qobject_cast<frmKQ_P_INP*>(&dialog)) {
            emit inp->vaSpread1->cellClicked(1, 15);
            inp->btnOK->click();
        }
    });
    map.sprdMap_Click(RegisterCol(reg), RegisterRow(reg));
    QCOMPARE(f.desktop.modalTitles.size(), 1);

    // Clearing here leaves in sent only what the dialog's write and the following refresh put on
    // the line.
    f.line.sent.clear();
    QVERIFY(runUntilMapRefresh());
    // More frames than expected must go out, because the re-read follows the writes.
    QVERIFY(f.line.sent.size() > frames.size());
    QStringList sent;
    for (int i = 0; i < frames.size(); ++i)
        sent << FrameBody(protocol, f.line.sent[i]);
    QCOMPARE(sent, frames);
    // Zero rejections means the meter took every frame the dialog sent.
    QCOMPARE(f.line.sim.rejectedCount(), 0);
    for (const QString& s : shown)
        QCOMPARE(cell(s.section('=', 0, 0).toInt()), s.section('=', 1));
}

QTEST_MAIN(TestInputDialogsOnTheLine)
#include "tst_input_dialogs_line.moc"
