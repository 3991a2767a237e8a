/*
 * Maps alarm type codes 0 to 21 to their class and picker name, and picture cells to codes. Codes
 * 1 to 20 share a ten-row table, with 11 to 20 reusing the row of the code minus ten. Codes 0 and
 * 21 are handled before the table. Any other code yields Unknown, an empty name or -1.
 */
#include "monitor/core/meter/alarm_type_table.h"

namespace kq {

namespace {

struct AlarmTypeRow {
    const char* name;
    AlarmClass alarmClass;
};

// Types 1 to 10; 11 to 20 repeat them with a wait function.
constexpr AlarmTypeRow AlarmTypeTable[10] = {
    {"Process H(D.C)", AlarmClass::Process},       {"Process L(D.C)", AlarmClass::Process},
    {"Deviation H(D.C)", AlarmClass::Deviation},   {"Deviation L(D.C)", AlarmClass::Deviation},
    {"Deviation H(R.C)", AlarmClass::Deviation},   {"Deviation L(R.C)", AlarmClass::Deviation},
    {"Deviation H/L(O.B)", AlarmClass::Deviation}, {"Deviation H/L(I.B)", AlarmClass::Deviation},
    {"Process H(R.C)", AlarmClass::Process},       {"Process L(R.C)", AlarmClass::Process},
};

const AlarmTypeRow* RowOf(int code) {
    if (code < 1 || code > 20)
        return nullptr;
    // Example: code 14 gives (14 - 1) % 10 = 3, the row of code 4, Deviation L(D.C).
    return &AlarmTypeTable[(code - 1) % 10];
}

} // namespace

AlarmClass AlarmClassOf(int code) {
    if (code == 0)
        return AlarmClass::Off;
    // Checked before RowOf, which covers only 1 to 20.
    if (code == kAlarmTypeMax)
        return AlarmClass::HeaterBreak;
    const AlarmTypeRow* row = RowOf(code);
    return row ? row->alarmClass : AlarmClass::Unknown;
}

QString AlarmTypeName(int code) {
    if (code == 0)
        return QStringLiteral("0. Alarm OFF");
    if (code == kAlarmTypeMax)
        return QStringLiteral("21. Heater Break Alarm (HBA1)");
    const AlarmTypeRow* row = RowOf(code);
    // Codes 11 to 20 get the same names as 1 to 10; HasWaitFunction is what tells them apart.
    return row ? QString::fromLatin1(row->name) : QString();
}

int AlarmCodeAtCell(int col, int row) {
    if (col < 1 || col > kAlarmGridCols || row < 1 || row > kAlarmGridRows)
        return -1;
    // Row-major, five to a row: column 3 of row 2 gives (2 - 1) * 5 + 3 = 8.
    return (row - 1) * kAlarmGridCols + col;
}

} // namespace kq
