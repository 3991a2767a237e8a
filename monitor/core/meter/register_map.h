#pragma once

#include "common/grid_data.h"
#include "monitor/core/meter/map_layout.h"

#include <QString>

namespace kq {

// How the parameter map shows a store value (v = the cell's register integer, d = decimals).
enum class DisplayRule {
    Raw,        // the store text unchanged
    Dec,        // v / 10^d
    One,        // v / 10 with one decimal
    OnOff,      // 0 "OFF", else "ON"
    HourMin,    // 0 "Hour", else "Min"
    StdLow,     // 0 "STD", else "LOW"
    AtCode,     // 0 "OFF", 1..3 the number, else "AUTO"
    RetCode,    // retransmission source, counted from 0 on a new model and from 1 on an old one
    Protocol,   // 0..3 "STD" "SUM" "ASCII" "RTU"; any other value keeps the cell's text
    Bps,        // 0..6 "600".."19200", else "= ? ="
    Parity,     // 0 "NONE", 1 "EVEN", else "ODD"
    RevDir,     // 0 "REV", else "DIR"
    Hysteresis, // One when OUT >= 4, else Dec
    Unit,       // 0 "℃", else "℉"
    InputRange, // by INP: 30 v/1000 "0.000", 32 v/10 "0.00", 33 One, else Dec
    BurnOut,    // 0 "OFF", 1 "UP", else "DOWN"
};

// What a click on a register's cell of the parameter map does.
enum class ClickAction {
    None,         // empties the message line
    ReadOnly,     // "읽기전용 영역입니다."
    NotInSeries,  // "KQ시리즈에서는 제공되지 않습니다."
    NotInProgram, // "이 프로그램에서는 제공하지 않습니다."
    Dialog,       // opens the entry's dialog
    DialogIfOut,  // opens the entry's dialog unless OUT = 0
};

// The parameter dialogs a map click opens.
enum class ParameterDialog {
    None,
    Input,          // frmKQ_P_IN
    InputType,      // frmKQ_P_INP
    Output,         // frmKQ_P_OUT
    AlarmCode,      // frmKQ_AlarmCode, with gAlarmNo
    Alarm,          // frmKQ_P_ALM
    HeaterBreak,    // frmKQ_P_HBA
    Retransmission, // frmKQ_P_RET
    Control,        // frmKQ_P_Control
    AutoTuning,     // frmKQ_P_AT
    Pid,            // frmKQ_P_PID
    SetValue,       // frmKQ_P_SV
};

// One register of the two parameter grids. A mnemonic of nullptr means the grid names no register
// there. Registers not listed take the defaults of their group.
struct RegisterEntry {
    int reg;
    const char* storeMnemonic;
    const char* mapMnemonic;
    DisplayRule display;
    ClickAction click;
    ParameterDialog dialog;
    int alarmNo; // for the alarm type picker: 1 or 2
};

// The entry of register `reg` (0..699 in the grids' layout); unlisted registers get their group's
// default with no mnemonics.
RegisterEntry RegisterEntryOf(int reg);

// Writes the design texts of one of the two grids into its mnemonic columns.
enum class MnemonicSet { Store, Map };
void SetMnemonicCells(GridData& grid, MnemonicSet set);

} // namespace kq
