#pragma once

#include "monitor/core/forms/field_value.h"

#include <QString>

namespace kq {

// The fields of the PID dialog, numbered as the write list of ReqWritePid holds them: ARW first,
// then groups 1, 2 and 3, each built from one template of nine fields (group 3 has no RP).
constexpr int kPidArw = 0;
constexpr int kPidGroups = 3;
constexpr int kPidGroupFields = 9;
constexpr int kPidFieldCount = 27;

enum PidOffset : int { PidP, PidI, PidD, PidMr, PidPc, PidIc, PidDc, PidDb, PidRp };

// When a group field can be edited.
enum class PidEnable {
    Always,
    IZero,    // MR: only while the group's I reads 0, so that manual reset applies to P-only control
    HeatCool, // Pc, Ic, Dc, DB: the cooling side, for the output types 4 and above
    Zone,     // RP: only when ZONE is 1 or more
};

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

// The field of group g (1..3) at `offset`; -1 for group 3's RP.
int PidField(int group, int offset);
// Group (1..3) and offset of a group field; group 0 for ARW.
int PidGroupOf(int field);
int PidOffsetOf(int field);
// The register a field writes: 104 for ARW, 300 + 10 g + offset for a group field.
int PidRegister(int field);
// The field's name as the map names its register: "ARW", "1.P", ..., "3.DB".
QString PidFieldName(int field);
FieldKind PidKind(int field);

} // namespace kq
