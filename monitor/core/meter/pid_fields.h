#pragma once

#include "monitor/core/meter/field_value.h"
#include "monitor/link/pid_registers.h"

#include <QString>

namespace kq {

// When a group field can be edited.
enum class PidEnable {
    Always,
    IZero,    // MR: only while the group's I reads 0, so that manual reset applies to P-only control
    HeatCool, // Pc, Ic, Dc, DB: the cooling side, for the output types 4 and above
    Zone,     // RP: only when ZONE is 1 or more
};

// The PID dialog's fields: their names, kinds and limits here, their registers in pid_registers.h.
// The parameter map names and shows those registers from this table, the dialog lays out its boxes
// from it and the form checks and scales by it.

// One field of the group template. RP's edit range is the input range, not constants.
struct PidGroupField {
    const char* name;
    FieldKind kind;
    double low;
    double high;
    PidEnable enable;
};
const PidGroupField& PidTemplate(int offset);

// ARW: 50.0 to 200.0 typed; 0 (automatic) only through the AUTO box.
inline constexpr FieldLimits kArwLimits{50.0, 200.0};

// The field's name as the map names its register: "ARW", "1.P", ..., "3.DB".
QString PidFieldName(int field);
const char* PidFieldMnemonic(int field);
FieldKind PidKind(int field);

// The field that writes register `reg`; -1 for a register no field writes.
int PidFieldOfRegister(int reg);

} // namespace kq
