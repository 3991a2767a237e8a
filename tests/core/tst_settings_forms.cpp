/*
 * Checks the port-setting form and the usable-meter form with QtTest data-driven slots. Each _data
 * slot builds rows of inputs and expected results, and the matching slot fetches them. It then
 * builds a fresh form and loads it from a KqState or from meter rows. Next it replays the recorded
 * choices, clicks or typed text and compares what the form reports. StateWith and OutcomeText turn
 * settings into a state and an outcome into one comparable line. The last pair drives
 * ApplyMeterList over a state, a meter model and grids, checking that the accepted list replaces
 * stations, names, grid rows and the selection.
 */
#include "monitor/core/forms/port_setting_form.h"
#include "monitor/core/forms/usable_meter_form.h"

#include <QtTest>

using namespace kq;

using Field = PortSettingForm::Field;

// Registers CommSettings with Qt's meta-type system, which QTest::addColumn and QFETCH need for a
// column of that type.
Q_DECLARE_METATYPE(kq::CommSettings)

namespace {

// Handed to both load calls below as the system's port list. In portLoad the expected Port items
// are this list, plus any stored port absent from it appended at the end, as in the /tmp/kq-line
// row where that port sits at index 3.
const QStringList kSystemPorts{"COM1", "COM2", "/dev/ttyUSB0"};

// A state with the given port settings.
KqState StateWith(const CommSettings& settings) {
    // A default state, so only the port settings differ between rows.
    KqState state;
    state.commSettings = settings;
    return state;
}

// The form's outcome as one line: the seven settings, or "refused <field> <message>".
QString OutcomeText(const PortSettingForm::Outcome& outcome) {
    // Null settings mean OK was refused; the refused field prints as its number, so a refusal on
    // the port reads "refused 0 Choose a port.".
    if (!outcome.settings)
        return QStringLiteral("refused %1 %2").arg(outcome.refusedField).arg(outcome.message);
    // Accepted settings are joined with '|' in the order of lines(), so the defaults read
    // "COM1|9600|N|8|1|PC-LINK STD|OFF".
    return outcome.settings->lines().join(u'|');
}

} // namespace

// QtTest runs each _data slot before its partner to fill the rows that slot fetches.
class TestSettingsForms : public QObject {
    Q_OBJECT
private slots:
    void portLoad_data();
    void portLoad();
    void portChoices_data();
    void portChoices();
    void usableMeterForm_data();
    void usableMeterForm();
    void applyMeterList_data();
    void applyMeterList();
};

void TestSettingsForms::portLoad_data() {
    QTest::addColumn<CommSettings>("inUse");
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QVector<int>>("indexes"); // of the seven fields in their lists
    QTest::addColumn<bool>("dataBitsEnabled");
    QTest::addColumn<QString>("dataBits");

    // Defaults select COM1 at index 0, 9600 at index 2 of the baud list 19200, 14400, 9600, and 8
    // data bits at index 1, so 7 is the first data-bits choice.
    QTest::newRow("defaults") << CommSettings() << kSystemPorts << QVector<int>{0, 2, 0, 1, 0, 0, 0} << true
                              << "8";
    // A stored port the system does not list is kept and added after the system's ports, here at
    // index 3.
    QTest::newRow("stored port not in the system's list")
        << CommSettings{"/tmp/kq-line", "19200", "O", "7", "2", "PC-LINK SUM", "ON"}
        << QStringList(kSystemPorts) + QStringList{"/tmp/kq-line"} << QVector<int>{3, 0, 2, 0, 1, 1, 1}
        << true << "7";
    // The stored 8 data bits are overridden: the field shows 7 at index 0 and is disabled.
    QTest::newRow("MODBUS ASCII fixes 7 data bits")
        << CommSettings{"COM2", "9600", "E", "8", "1", "MODBUS ASCII", "OFF"} << kSystemPorts
        << QVector<int>{1, 2, 1, 0, 0, 2, 0} << false << "7";
    // Values the lists lack leave their index at -1 while the stored text, such as 9 data bits,
    // still shows; COM1 is still found at index 0.
    QTest::newRow("hand-edited values not in the lists")
        << CommSettings{"COM1", "38400", "n", "9", "1.5", "MODBUS-X", "on"} << kSystemPorts
        << QVector<int>{0, -1, -1, -1, -1, -1, -1} << true << "9";
}

void TestSettingsForms::portLoad() {
    QFETCH(CommSettings, inUse);
    QFETCH(QStringList, ports);
    QFETCH(QVector<int>, indexes);
    QFETCH(bool, dataBitsEnabled);
    QFETCH(QString, dataBits);
    PortSettingForm form;
    // The form is loaded with kSystemPorts in every row; the ports column holds only the Port
    // items expected after loading.
    form.load(StateWith(inUse), kSystemPorts);
    QCOMPARE(form.items(PortSettingForm::Port), ports);
    // The Protocol and Baud lists are fixed and do not depend on the stored settings.
    QCOMPARE(form.items(PortSettingForm::Protocol),
             (QStringList{"PC-LINK STD", "PC-LINK SUM", "MODBUS ASCII", "MODBUS RTU"}));
    QCOMPARE(form.items(PortSettingForm::Baud),
             (QStringList{"19200", "14400", "9600", "4800", "2400", "1200"}));
    // Field(f) relies on the fields being numbered 0 to FieldCount - 1, and each indexes vector
    // needs FieldCount entries, seven here.
    for (int f = 0; f < PortSettingForm::FieldCount; ++f)
        QCOMPARE(form.index(Field(f)), indexes[f]);
    QCOMPARE(form.isEnabled(PortSettingForm::DataBits), dataBitsEnabled);
    QCOMPARE(form.text(PortSettingForm::DataBits), dataBits);
}

// Choices in order, then OK.
void TestSettingsForms::portChoices_data() {
    QTest::addColumn<CommSettings>("inUse");
    QTest::addColumn<QStringList>("choices"); // "field=text"
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("dataBitsEnabled");

    const CommSettings defaults;
    // With no choices, OK returns the loaded defaults unchanged.
    QTest::newRow("unchanged") << defaults << QStringList{} << "COM1|9600|N|8|1|PC-LINK STD|OFF" << true;
    // MODBUS RTU forces data bits to 8 over the stored 7; switching to PC-LINK SUM enables the
    // field again but keeps 8 instead of restoring 7.
    QTest::newRow("RTU fixes 8, SUM frees it and keeps 8")
        << CommSettings{"COM1", "9600", "N", "7", "1", "PC-LINK STD", "OFF"}
        << QStringList{"5=MODBUS RTU", "5=PC-LINK SUM"} << "COM1|9600|N|8|1|PC-LINK SUM|OFF" << true;
    // While MODBUS RTU holds data bits disabled, choosing 7 for field 3 is ignored and 8 is
    // accepted.
    QTest::newRow("data bits cannot be chosen under RTU")
        << defaults << QStringList{"5=MODBUS RTU", "3=7"} << "COM1|9600|N|8|1|MODBUS RTU|OFF" << false;
    QTest::newRow("ASCII sets 7") << defaults << QStringList{"5=MODBUS ASCII"}
                                  << "COM1|9600|N|7|1|MODBUS ASCII|OFF" << false;
    // Choices for fields 0 to 4 and 6 change only those fields; the protocol stays PC-LINK STD, so
    // data bits remain editable.
    QTest::newRow("every list") << defaults
                                << QStringList{"0=/dev/ttyUSB0", "1=1200", "2=O", "3=7", "4=2", "6=ON"}
                                << "/dev/ttyUSB0|1200|O|7|2|PC-LINK STD|ON" << true;
    // Protocol text that does not match a list entry exactly, lower-case spelling included, is
    // ignored and PC-LINK STD stays.
    QTest::newRow("typed protocol not taken")
        << defaults << QStringList{"5=modbus rtu", "5=MODBUS"} << "COM1|9600|N|8|1|PC-LINK STD|OFF" << true;
    // Unlike the protocol, the port takes a typed name that is not in kSystemPorts.
    QTest::newRow("typed port taken")
        << defaults << QStringList{"0=/tmp/kq-sim"} << "/tmp/kq-sim|9600|N|8|1|PC-LINK STD|OFF" << true;
    // A port of only a blank is refused as if empty.
    QTest::newRow("empty port refused")
        << defaults << QStringList{"0= "} << "refused 0 Choose a port." << true;
    // A line break refuses the port with the same message as an overlong name.
    QTest::newRow("port with a line break refused")
        << defaults << QStringList{"0=COM1\nCOM2"}
        << "refused 0 A port name is one line of at most 255 characters." << true;
    // 256 characters are refused and the next row accepts 255, the boundary of the one-line rule.
    QTest::newRow("port of 256 characters refused")
        << defaults << QStringList{"0=" + QString(256, 'p')}
        << "refused 0 A port name is one line of at most 255 characters." << true;
    QTest::newRow("port of 255 characters taken")
        << defaults << QStringList{"0=" + QString(255, 'p')}
        << QString(255, 'p') + "|9600|N|8|1|PC-LINK STD|OFF" << true;
    // An unknown stored protocol loads with index -1 and blocks OK until a listed protocol is
    // chosen, as the next row shows.
    QTest::newRow("unknown stored protocol must be chosen")
        << CommSettings{"COM1", "9600", "N", "8", "1", "MODBUS-X", "OFF"} << QStringList{}
        << "refused 5 Choose the Protocol from its list." << true;
    QTest::newRow("unknown stored protocol, chosen")
        << CommSettings{"COM1", "9600", "N", "8", "1", "MODBUS-X", "OFF"} << QStringList{"5=MODBUS RTU"}
        << "COM1|9600|N|8|1|MODBUS RTU|OFF" << false;
    // Stored baud 38400 is not listed, so OK refuses field 1 until a rate is chosen.
    QTest::newRow("stored baud not in the list")
        << CommSettings{"COM1", "38400", "N", "8", "1", "PC-LINK STD", "OFF"} << QStringList{}
        << "refused 1 Choose the Baudrate from its list." << true;
    // An empty stored RTS is not a list entry either and refuses field 6.
    QTest::newRow("stored RTS not in the list")
        << CommSettings{"COM1", "9600", "N", "8", "1", "PC-LINK STD", ""} << QStringList{}
        << "refused 6 Choose the RTS from its list." << true;
}

void TestSettingsForms::portChoices() {
    QFETCH(CommSettings, inUse);
    QFETCH(QStringList, choices);
    QFETCH(QString, outcome);
    QFETCH(bool, dataBitsEnabled);
    PortSettingForm form;
    form.load(StateWith(inUse), kSystemPorts);
    for (const QString& choice : choices) {
        // The split is at the first '=': the field number comes before it and the text after it,
        // so texts holding '=' or line breaks pass whole.
        const int eq = int(choice.indexOf(u'='));
        form.choose(Field(choice.left(eq).toInt()), choice.mid(eq + 1));
    }
    // accept() runs after all choices; data-bits enablement is read after it and reflects the
    // protocol then in force.
    QCOMPARE(OutcomeText(form.accept()), outcome);
    QCOMPARE(form.isEnabled(PortSettingForm::DataBits), dataBitsEnabled);
}

// Clicks on "Usable" cells and typed descriptions over loaded rows, then what OK takes.
void TestSettingsForms::usableMeterForm_data() {
    QTest::addColumn<QStringList>("loaded"); // "station mark description"
    QTest::addColumn<QStringList>("edits");  // "click station" or "type station text"
    QTest::addColumn<QVector<int>>("stations");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("refusal");

    // Refusal text when nothing is marked; rows that can be accepted expect an empty refusal.
    const QString none = "No meter is marked \"O\". Mark at least one meter in use.";
    // Stations come back ascending whatever the click order: 12, 1, 5 gives 1, 5, 12, each with an
    // empty description.
    QTest::newRow("marking 1, 5 and 12") << QStringList{} << QStringList{"click 12", "click 1", "click 5"}
                                         << QVector<int>{1, 5, 12} << QStringList{"", "", ""} << "";
    // Station 3 starts marked, is unmarked and marked again, keeping description C; 4 is newly
    // marked.
    QTest::newRow("click twice unmarks")
        << QStringList{"3 O C"} << QStringList{"click 3", "click 3", "click 4"} << QVector<int>{3, 4}
        << QStringList{"C", ""} << "";
    // Only upper-case O counts as marked, so loaded station 2 with o is left out.
    QTest::newRow("lower-case o is no meter")
        << QStringList{"2 o B", "7 O G"} << QStringList{} << QVector<int>{7} << QStringList{"G"} << "";
    // A click on a station marked with lower-case o marks it and keeps its description B.
    QTest::newRow("click on o marks it")
        << QStringList{"2 o B"} << QStringList{"click 2"} << QVector<int>{2} << QStringList{"B"} << "";
    // Each typed TAB, CR and LF becomes one blank, so the text is taken as "a b c d".
    QTest::newRow("TAB, CR and LF typed become blanks")
        << QStringList{"9 O x"} << QStringList{"type 9 a\tb\rc\nd"} << QVector<int>{9}
        << QStringList{"a b c d"} << "";
    // Typed descriptions are cut at 200 characters; 250 non-ASCII characters keep their first 200.
    QTest::newRow("description cut at 200")
        << QStringList{"9 O x"} << QStringList{"type 9 " + QString(250, u'가')} << QVector<int>{9}
        << QStringList{QString(200, u'가')} << "";
    // Clicks and typing for 0 and 100 change nothing, leaving station 1 as loaded.
    QTest::newRow("stations outside 1..99 ignored")
        << QStringList{"1 O A"} << QStringList{"click 0", "click 100", "type 100 z"} << QVector<int>{1}
        << QStringList{"A"} << "";
    QTest::newRow("nothing marked refused")
        << QStringList{} << QStringList{} << QVector<int>{} << QStringList{} << none;
    // Unmarking the only marked station, 99, leaves nothing in use and gives the refusal.
    QTest::newRow("last one unmarked refused")
        << QStringList{"99 O Z"} << QStringList{"click 99"} << QVector<int>{} << QStringList{} << none;
}

void TestSettingsForms::usableMeterForm() {
    QFETCH(QStringList, loaded);
    QFETCH(QStringList, edits);
    QFETCH(QVector<int>, stations);
    QFETCH(QStringList, names);
    QFETCH(QString, refusal);
    // Rows start from the designed table; a loaded line replaces row station - 1, so "3 O C" sets
    // index 2 to mark O and description C.
    MeterListRows rows = DesignedMeterRows();
    for (const QString& line : loaded) {
        // The split is on single blanks, so a loaded description cannot itself contain a blank.
        const QStringList parts = line.split(u' ');
        rows[parts[0].toInt() - 1] = {parts[1], parts[2]};
    }
    UsableMeterForm form;
    form.load(rows);
    for (const QString& edit : edits) {
        const QStringList parts = edit.split(u' ');
        // For typed text, section(' ', 2) keeps everything after the second blank, so the text
        // keeps its own blanks, TABs and line breaks.
        if (parts[0] == "click")
            form.toggleUsable(parts[1].toInt());
        else
            form.setDescription(parts[1].toInt(), edit.section(u' ', 2));
    }
    // stations and names run in parallel, one name per station in use.
    QCOMPARE(form.stations(), stations);
    QCOMPARE(form.names(), names);
    // refusal is read without calling accept and is empty when at least one station is marked.
    QCOMPARE(form.refusal(), refusal);
    // The row table keeps kStationCount entries after any edits, including clicks outside 1..99.
    QCOMPARE(form.rows().size(), kStationCount);
}

// The lists and the three grids as at start-up; the selected station stays when it is still in use
// and becomes the lowest one in use when it was dropped.
void TestSettingsForms::applyMeterList_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("index");
    // Selected 7 is dropped, so the selection falls to station 1, the lowest in use, at index 0;
    // selected 12 stays at index 2; 0 selects station 1.
    QTest::newRow("7 dropped") << 7 << 1 << 0;
    QTest::newRow("12 kept") << 12 << 12 << 2;
    QTest::newRow("none selected") << 0 << 1 << 0;
}

void TestSettingsForms::applyMeterList() {
    QFETCH(int, selected);
    QFETCH(int, station);
    QFETCH(int, index);
    KqState state;
    MeterModel meters;
    MainGrids grids;
    // The previous list holds four meters with gMeterLast 3, one less than the count.
    state.gMeterNo = {2, 7, 12, 20};
    state.gMeterName = QStringList{"b", "g", "l", "t"};
    state.gMeterLast = 3;
    grids.buildMeterRows(state.gMeterNo);
    // Cells filled before the apply; the checks below expect them cleared, so rows are rebuilt
    // rather than relabelled.
    grids.sprdStatus.setText(1, StatusSts, "OK");
    grids.sprdCommCNT.setText(2, CountOk, "17");
    grids.sprdMon.setText(3, MonNpv, "100.0");
    state.gStation = selected;
    // gSelMeter starts at 1, so its recomputed value, 0 or 2, shows in every row.
    state.gSelMeter = 1;

    UsableMeterForm form;
    form.load(DesignedMeterRows());
    // Starting from the designed rows, stations 1, 5 and 12 are marked and 5 gets a description.
    form.toggleUsable(1);
    form.toggleUsable(5);
    form.toggleUsable(12);
    form.setDescription(5, QString::fromUtf8("가열로"));
    ApplyMeterList(state, meters, grids, form);

    QCOMPARE(state.gMeterNo, (QVector<int>{1, 5, 12}));
    QCOMPARE(state.gMeterName, (QStringList{"", QString::fromUtf8("가열로"), ""}));
    // gMeterLast follows the new count minus one: three stations give 2.
    QCOMPARE(state.gMeterLast, 2);
    QCOMPARE(state.gStation, station);
    QCOMPARE(state.gSelMeter, index);
    // All three grids are resized to the three stations.
    for (const GridData* grid : {&grids.sprdStatus, &grids.sprdCommCNT, &grids.sprdMon})
        QCOMPARE(grid->maxRows(), 3);
    const QStringList rowsShown{"1", "5", "12"};
    // Grid rows are numbered from 1; column 0 of the count and monitor grids, and StatusMeter of
    // the status grid, hold the station number.
    for (int row = 1; row <= 3; ++row) {
        QCOMPARE(grids.sprdStatus.text(row, StatusMeter), rowsShown[row - 1]);
        QCOMPARE(grids.sprdCommCNT.text(row, 0), rowsShown[row - 1]);
        QCOMPARE(grids.sprdMon.text(row, 0), rowsShown[row - 1]);
        // The values set before the apply are gone from the rebuilt rows.
        QCOMPARE(grids.sprdStatus.text(row, StatusSts), QString());
        QCOMPARE(grids.sprdCommCNT.text(row, CountOk), QString());
        QCOMPARE(grids.sprdMon.text(row, MonNpv), QString());
    }
    // The meter model is given the same three stations.
    QCOMPARE(meters.meterCount(), 3);
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSettingsForms)
#include "tst_settings_forms.moc"
