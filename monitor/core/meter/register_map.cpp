/*
 * Describes each register cell of the two parameter grids: its mnemonics, how its value is shown,
 * what a click does and which dialog it opens. Entries come from three sources: the PID field
 * table, the Control field table and the static list here. Compile-time checks keep that list in
 * strict register order and free of PID and Control registers. RegisterEntryOf looks in the field
 * tables first, then the list, then falls back to a per-group default. SetMnemonicCells writes the
 * names from all three sources into a grid.
 */
#include "monitor/core/meter/register_map.h"

#include "monitor/core/meter/control_fields.h"
#include "monitor/core/meter/pid_fields.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace kq {

namespace {

using R = DisplayRule;
using C = ClickAction;
using D = ParameterDialog;

// The registers both parameter grids name, in register order; the Control and PID dialogs' registers
// come from their field tables.
constexpr RegisterEntry kRegisterMap[] = {
    // PROCESS
    {1, "NPV", "NPV", R::Dec, C::ReadOnly, D::None, 0},
    {2, "NSV", "NSV", R::Dec, C::ReadOnly, D::None, 0},
    {3, "NRSV", nullptr, R::Dec, C::ReadOnly, D::None, 0},
    {4, "S.SV", nullptr, R::Dec, C::ReadOnly, D::None, 0},
    {5, "MVOUT", "MVOUT", R::One, C::ReadOnly, D::None, 0},
    {6, "CH1OUT", "CH1OUT", R::Raw, C::ReadOnly, D::None, 0},
    {7, "CH2OUT", "CH2OUT", R::Raw, C::ReadOnly, D::None, 0},
    {8, "PIDNO", "PIDNO", R::Raw, C::ReadOnly, D::None, 0},
    {9, "ALMSTS", "ALMSTS", R::Raw, C::ReadOnly, D::None, 0},
    {10, "STEPNO", nullptr, R::Raw, C::ReadOnly, D::None, 0},
    {11, "BRSEGT", nullptr, R::Raw, C::ReadOnly, D::None, 0},
    {12, "OUT1", nullptr, R::Raw, C::ReadOnly, D::None, 0},
    {13, "OUT2", nullptr, R::Raw, C::ReadOnly, D::None, 0},
    {14, "H1CM", "H1CM", R::Raw, C::ReadOnly, D::None, 0},
    {15, "H2CM", nullptr, R::Raw, C::ReadOnly, D::None, 0},
    {16, "ADESTS", "ADESTS", R::Raw, C::ReadOnly, D::None, 0},
    {17, "ERRSTS", "ERRSTS", R::Raw, C::ReadOnly, D::None, 0},
    {18, "MODSTS", "ATSTS", R::Raw, C::ReadOnly, D::None, 0},
    // CONTROL (102, 103 and 106 to 110 are the Control dialog's)
    {100, "MOD", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {101, "PROG", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    // PROGRAM: no read covers these, and the map names none of them
    {200, "WZ", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {201, "WTM", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {202, "SSV", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {203, "SV1", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {204, "TM1", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {205, "SV2", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {206, "TM2", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {207, "SV3", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {208, "TM3", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {209, "SV4", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {210, "TM4", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {211, "SV5", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {212, "TM5", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {213, "SV6", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {214, "TM6", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {215, "SV7", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {216, "TM7", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {217, "SV8", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {218, "TM8", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {219, "SV9", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {220, "TM9", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {221, "SVA", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {222, "TMA", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {223, "JC", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {224, "TMU", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {225, "STC", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    // SV / AT/ PID (310 to 337 are the PID dialog's)
    {300, "SVNO", "SVNO", R::Raw, C::Dialog, D::SetValue, 0},
    {301, "SV1", "SV1", R::Dec, C::Dialog, D::SetValue, 0},
    {302, "SV2", "SV2", R::Dec, C::Dialog, D::SetValue, 0},
    {303, "SV3", "SV3", R::Dec, C::Dialog, D::SetValue, 0},
    {305, "AT.M", "AT.M", R::StdLow, C::DialogIfOut, D::AutoTuning, 0},
    {306, "AT", "AT", R::AtCode, C::DialogIfOut, D::AutoTuning, 0},
    // ALM / HBA
    {400, "HBA1", "HBA", R::Raw, C::Dialog, D::HeaterBreak, 0},
    {401, "H1DB", "HDB", R::Raw, C::Dialog, D::HeaterBreak, 0},
    {403, "HBA2", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {404, "H2DB", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {405, nullptr, nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {410, "A1TY", "A1TY", R::Raw, C::Dialog, D::AlarmCode, 1},
    {411, "A2TY", "A2TY", R::Raw, C::Dialog, D::AlarmCode, 2},
    {412, "A3TY", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {413, "A1DB", "A1DB", R::Dec, C::Dialog, D::Alarm, 0},
    {414, "A2DB", "A2DB", R::Dec, C::Dialog, D::Alarm, 0},
    {415, "A3DB", nullptr, R::Dec, C::NotInSeries, D::None, 0},
    {416, "AL-1", "AL-1", R::Dec, C::Dialog, D::Alarm, 0},
    {417, "AL-2", "AL-2", R::Dec, C::Dialog, D::Alarm, 0},
    {418, "AL-3", nullptr, R::Dec, C::NotInSeries, D::None, 0},
    // RET / COM / RSP
    {500, "RET", "RET", R::RetCode, C::Dialog, D::Retransmission, 0},
    {501, "RET.H", "RET.H", R::Dec, C::Dialog, D::Retransmission, 0},
    {502, "RET.L", "RET.L", R::Dec, C::Dialog, D::Retransmission, 0},
    {510, "P-RS", "P-RS", R::Protocol, C::NotInProgram, D::None, 0},
    {511, "BPS", "BPS", R::Bps, C::NotInProgram, D::None, 0},
    {512, "PRI", "PRI", R::Parity, C::NotInProgram, D::None, 0},
    {513, "STP", "STP", R::Raw, C::NotInProgram, D::None, 0},
    {514, "DLN", "DLN", R::Raw, C::NotInProgram, D::None, 0},
    {515, "ADR", "ADR", R::Raw, C::NotInProgram, D::None, 0},
    {516, "RP-T", "RP.T", R::Raw, C::NotInProgram, D::None, 0},
    {520, "R-INH", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {521, "R-INL", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {522, "R.SH", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {523, "R.SL", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {524, "R.FL", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    {525, "R.BS", nullptr, R::Raw, C::NotInSeries, D::None, 0},
    // OUT / IN
    {600, "OUT", "OUT", R::Raw, C::Dialog, D::Output, 0},
    {601, "O.ACT", "O.ACT", R::RevDir, C::Dialog, D::Output, 0},
    {602, "CT", "CT", R::Raw, C::Dialog, D::Output, 0},
    {603, "CTC", "CTC", R::Raw, C::Dialog, D::Output, 0},
    {604, "HYS", "HYS", R::Hysteresis, C::Dialog, D::Output, 0},
    {605, "PO", "PO", R::One, C::Dialog, D::Output, 0},
    {606, "POC", "POC", R::One, C::Dialog, D::Output, 0},
    {607, "OL-H", "OL-H", R::One, C::Dialog, D::Output, 0},
    {608, "OL-L", "OL-L", R::One, C::Dialog, D::Output, 0},
    {610, "INP", "INP", R::Raw, C::Dialog, D::InputType, 0},
    {611, "UNIT", "UNIT", R::Unit, C::Dialog, D::Input, 0},
    {612, "FR-H", "FR-H", R::InputRange, C::Dialog, D::Input, 0},
    {613, "FR-L", "FR-L", R::InputRange, C::Dialog, D::Input, 0},
    {614, "DP-P", "DP-P", R::Raw, C::Dialog, D::Input, 0},
    {615, "SL-H", "SL-H", R::Dec, C::Dialog, D::Input, 0},
    {616, "SL-L", "SL-L", R::Dec, C::Dialog, D::Input, 0},
    {617, "FILT", "FILT", R::Raw, C::Dialog, D::Input, 0},
    {618, "BIAS", "BIAS", R::Dec, C::Dialog, D::Input, 0},
    {619, "B.OUT", "B.OUT", R::BurnOut, C::Dialog, D::Input, 0},
};

// The order must be strictly ascending, so two entries for the same register also fail, because
// the binary search in RegisterEntryOf could reach only one of them.
constexpr bool IsInRegisterOrder() {
    for (std::size_t i = 1; i < std::size(kRegisterMap); ++i) {
        if (kRegisterMap[i - 1].reg >= kRegisterMap[i].reg)
            return false;
    }
    return true;
}
// Adding an entry out of order stops the build rather than giving a wrong lookup at run time.
static_assert(IsInRegisterOrder(), "the register map is searched by halves");

// Compares each listed register with each PID field's register, so PidRegister has to be usable in
// a constant expression.
constexpr bool ListsNoPidRegister() {
    for (const RegisterEntry& e : kRegisterMap) {
        for (int field = 0; field < kPidFieldCount; ++field) {
            if (PidRegister(field) == e.reg)
                return false;
        }
    }
    return true;
}
static_assert(ListsNoPidRegister(), "the PID dialog's registers are described by its field table alone");

// RegisterEntryOf checks the field tables before this list, so a Control or PID register listed
// here would never be returned; these checks keep such dead entries out.
constexpr bool ListsNoControlRegister() {
    for (const RegisterEntry& e : kRegisterMap) {
        if (ControlFieldOfRegister(e.reg) >= 0)
            return false;
    }
    return true;
}
static_assert(ListsNoControlRegister(),
              "the Control dialog's registers are described by its field table alone");

// What a cell of each group does when the table does not list its register.
constexpr ClickAction kGroupDefaultClick[kMapGroups] = {
    C::ReadOnly, C::None, C::NotInSeries, C::None, C::None, C::None, C::None,
};

// Dec and One keep their own rule; Raw, and any kind value outside the enumerators, falls through
// to the Raw return.
DisplayRule DisplayRuleOf(FieldKind kind) {
    switch (kind) {
    case FieldKind::Dec:
        return R::Dec;
    case FieldKind::One:
        return R::One;
    case FieldKind::Raw:
        break;
    }
    return R::Raw;
}

// A PID field's register: named in both grids as the dialog names the field, shown as the field's
// kind, and opening the dialog unless OUT = 0.
RegisterEntry PidEntryOf(int field) {
    // The name points into the static name table, so both mnemonics of the returned entry stay
    // valid after this returns.
    const char* name = PidFieldMnemonic(field);
    const DisplayRule display = DisplayRuleOf(PidKind(field));
    // Both mnemonic slots get the same name: field "2.P" is named "2.P" in the store grid and in
    // the map grid. alarmNo stays 0, because only the alarm type entries use it.
    return {PidRegister(field), name, name, display, C::DialogIfOut, D::Pid, 0};
}

// OnOff maps to the ON/OFF rule, Decimals to Dec and TimeUnit to Hour/Min; Whole, and any other
// value, falls through to Raw.
DisplayRule DisplayRuleOf(ControlValue value) {
    switch (value) {
    case ControlValue::OnOff:
        return R::OnOff;
    case ControlValue::Decimals:
        return R::Dec;
    case ControlValue::TimeUnit:
        return R::HourMin;
    case ControlValue::Whole:
        break;
    }
    return R::Raw;
}

// A Control field's register: named in the map as the dialog names the field (the store has names of
// its own), shown as the field's kind, and opening the dialog.
RegisterEntry ControlEntryOf(int field) {
    // The register comes from kControlRegisters at the same index as the spec, so that array and
    // the Control field table must stay in step.
    const ControlFieldSpec& spec = ControlFieldOf(field);
    return {kControlRegisters[field],
            spec.storeMnemonic,
            spec.name,
            DisplayRuleOf(spec.value),
            C::Dialog,
            D::Control,
            0};
}

} // namespace

// The lookup goes through the PID fields, then the Control fields, then the sorted list, then the
// group default. A register that both a PID field and a Control field write would come back as the
// PID entry.
RegisterEntry RegisterEntryOf(int reg) {
    if (const int field = PidFieldOfRegister(reg); field >= 0)
        return PidEntryOf(field);
    if (const int field = ControlFieldOfRegister(reg); field >= 0)
        return ControlEntryOf(field);
    const auto* end = std::end(kRegisterMap);
    // This binary search relies on the strictly ascending order checked above; it stops at the
    // first entry whose register is not less than reg.
    const auto* found = std::lower_bound(std::begin(kRegisterMap), end, reg,
                                         [](const RegisterEntry& e, int r) { return e.reg < r; });
    // lower_bound can stop on a larger register, or at the end, so the match is checked before it
    // is used.
    if (found != end && found->reg == reg)
        return *found;
    // For an unlisted register, the hundreds picks the group: 250 is group 2 and gets NotInSeries,
    // 150 is group 1 and gets None, and 19 is group 0 and gets ReadOnly.
    const int group = reg / 100;
    // A group outside 0 to kMapGroups-1 gets None, so kGroupDefaultClick is never indexed out of
    // range.
    const ClickAction click = group >= 0 && group < kMapGroups ? kGroupDefaultClick[group] : C::None;
    // The default entry has no mnemonics, shows the store text unchanged and opens no dialog.
    return RegisterEntry{reg, nullptr, nullptr, R::Raw, click, D::None, 0};
}

// Names the sources in the chosen set. An entry whose mnemonic for that set is null leaves its
// cell as it is, so any text already there stays.
void SetMnemonicCells(GridData& grid, MnemonicSet set) {
    const auto name = [&](const RegisterEntry& e) {
        const char* mnemonic = set == MnemonicSet::Store ? e.storeMnemonic : e.mapMnemonic;
        // The mnemonic goes one column left of RegisterCol, the column whose text ParameterForm
        // reads as the register's display value.
        if (mnemonic)
            grid.setText(RegisterRow(e.reg), RegisterCol(e.reg) - 1, QString::fromUtf8(mnemonic));
    };
    for (const RegisterEntry& e : kRegisterMap)
        name(e);
    // PID and Control entries are built from their field tables here, because the static list
    // holds none of them.
    for (int field = 0; field < kPidFieldCount; ++field)
        name(PidEntryOf(field));
    for (int field = 0; field < kControlFieldCount; ++field)
        name(ControlEntryOf(field));
}

} // namespace kq
