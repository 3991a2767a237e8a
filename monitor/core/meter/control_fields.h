#pragma once

#include "monitor/core/meter/field_value.h"
#include "monitor/link/control_registers.h"

#include <optional>

namespace kq {

// How a field of the Control dialog is entered, written and shown.
enum class ControlValue {
    OnOff,    // picked: "OFF" 0, "ON" 1
    Whole,    // typed, a whole number
    Decimals, // typed, scaled by the meter's decimals
    TimeUnit, // picked: "Hour" 0, "Min" 1
};

// The Control dialog's fields: their names, captions and kinds here, their registers in
// control_registers.h. The parameter map names and shows those registers from this table, the dialog
// lays out its rows from it and the form names, converts and writes by it.
struct ControlFieldSpec {
    ControlField field;
    const char* name;          // the dialog's label, the form's field name and the map's mnemonic
    const char* storeMnemonic; // as the parameter store names the register; nullptr: it names none
    const char* caption;       // the dialog's description of the field
    ControlValue value;
};
const ControlFieldSpec& ControlFieldOf(int field);

// The list a picked field chooses from; none for a typed one.
std::optional<CodeList> ControlCodes(int field);

} // namespace kq
