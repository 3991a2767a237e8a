#include "monitor/core/meter/pid_fields.h"

namespace kq {

namespace {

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
