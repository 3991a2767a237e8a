/*
 * Holds the PID group template and builds the full name of each PID field at compile time. ARW
 * keeps its own name; any other field gets its group digit, a dot and the template name at its
 * offset. The kind and name lookups read these tables by field index. PidFieldOfRegister reverses
 * PidRegister by scanning every field.
 */
#include "monitor/core/meter/pid_fields.h"

#include <array>
#include <utility>

namespace kq {

namespace {

constexpr PidGroupField kTemplate[kPidGroupFields] = {
    {"P", FieldKind::One, 0.0, 999.9, PidEnable::Always},
    {"I", FieldKind::Raw, 0.0, 6000.0, PidEnable::Always},
    {"D", FieldKind::Raw, 0.0, 6000.0, PidEnable::Always},
    {"MR", FieldKind::One, -5.0, 105.0, PidEnable::IZero},
    {"Pc", FieldKind::One, 0.0, 999.9, PidEnable::HeatCool},
    {"Ic", FieldKind::Raw, 0.0, 6000.0, PidEnable::HeatCool},
    {"Dc", FieldKind::Raw, 0.0, 6000.0, PidEnable::HeatCool},
    {"DB", FieldKind::One, -100.0, 50.0, PidEnable::HeatCool},
    {"RP", FieldKind::Dec, 0.0, 0.0, PidEnable::Zone},
};

// A field's full name ("ARW", "1.P", ..., "3.DB"), made once from the template so that the map can
// hold it as its mnemonic.
struct FieldName {
    // The zero fill ends each name with a terminator; the longest names, such as "3.DB", use four
    // characters.
    char text[8] = {};
};

constexpr FieldName NameOf(int field) {
    FieldName name;
    const char* part = "ARW";
    int at = 0;
    if (field != kPidArw) {
        // Only one digit is written, so a group number needs to be 0 to 9; for example, field 1.P
        // is built as '1', '.', 'P'.
        name.text[at++] = char('0' + PidGroupOf(field));
        name.text[at++] = '.';
        part = kTemplate[PidOffsetOf(field)].name;
    }
    while (*part)
        name.text[at++] = *part++;
    return name;
}

template <std::size_t... Field>
constexpr std::array<FieldName, kPidFieldCount> NamesOf(std::index_sequence<Field...>) {
    return {NameOf(int(Field))...};
}

// There is one name per field index from 0 to kPidFieldCount-1, held in static storage, so the
// pointers that PidFieldMnemonic returns stay valid for the life of the program.
constexpr std::array<FieldName, kPidFieldCount> kNames = NamesOf(std::make_index_sequence<kPidFieldCount>());

} // namespace

const PidGroupField& PidTemplate(int offset) {
    return kTemplate[offset];
}

const char* PidFieldMnemonic(int field) {
    return kNames[std::size_t(field)].text;
}

QString PidFieldName(int field) {
    return QLatin1String(PidFieldMnemonic(field));
}

FieldKind PidKind(int field) {
    // ARW has no template entry, so its kind is fixed as One here.
    return field == kPidArw ? FieldKind::One : PidTemplate(PidOffsetOf(field)).kind;
}

int PidFieldOfRegister(int reg) {
    for (int field = 0; field < kPidFieldCount; ++field) {
        if (PidRegister(field) == reg)
            return field;
    }
    // The scan checks every field on each call.
    return -1;
}

} // namespace kq
