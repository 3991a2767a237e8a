#pragma once

#include <QString>

namespace kq {

// What an alarm type watches; the alarm settings dialog takes the range of the set value from it.
enum class AlarmClass {
    Off,         // type 0
    Process,     // the value itself
    Deviation,   // the value's distance from the set value
    HeaterBreak, // type 21
    Unknown,     // a code outside the table
};

constexpr int kAlarmTypeMax = 21;
// The picker's grid of pictures: types 1 to 20, five a row.
constexpr int kAlarmGridCols = 5;
constexpr int kAlarmGridRows = 4;

AlarmClass AlarmClassOf(int code);
// The name the picker shows: "0. Alarm OFF", "Process H(D.C)", ..., "21. Heater Break Alarm (HBA1)";
// empty outside the table.
QString AlarmTypeName(int code);
// Types 11 to 20 are those of 1 to 10 with a wait function.
inline bool HasWaitFunction(int code) {
    return code >= 11 && code <= 20;
}
// The type of a picture cell (col 1..5, row 1..4); -1 outside the grid.
int AlarmCodeAtCell(int col, int row);

} // namespace kq
