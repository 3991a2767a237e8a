#include "monitor/core/meter/pid_fields.h"

namespace kq {

namespace {

constexpr int kRegArw = 104;

const PidGroupField kTemplate[kPidGroupFields] = {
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

} // namespace

const PidGroupField& PidTemplate(int offset) {
    return kTemplate[offset];
}

int PidField(int group, int offset) {
    if (group < 1 || group > kPidGroups || offset < 0 || offset >= kPidGroupFields)
        return -1;
    const int field = 1 + kPidGroupFields * (group - 1) + offset;
    return field < kPidFieldCount ? field : -1;
}

int PidGroupOf(int field) {
    return field <= kPidArw ? 0 : 1 + (field - 1) / kPidGroupFields;
}

int PidOffsetOf(int field) {
    return (field - 1) % kPidGroupFields;
}

int PidRegister(int field) {
    return field == kPidArw ? kRegArw : 300 + 10 * PidGroupOf(field) + PidOffsetOf(field);
}

QString PidFieldName(int field) {
    if (field == kPidArw)
        return QStringLiteral("ARW");
    return QStringLiteral("%1.%2")
        .arg(PidGroupOf(field))
        .arg(QLatin1String(PidTemplate(PidOffsetOf(field)).name));
}

FieldKind PidKind(int field) {
    return field == kPidArw ? FieldKind::One : PidTemplate(PidOffsetOf(field)).kind;
}

} // namespace kq
