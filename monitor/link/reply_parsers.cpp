/*
 * Turns the values read for the Multi Control set-point dialog into its set values, keeping the
 * meter's input type, unit and decimal point between reads.
 */
#include "monitor/link/reply_parsers.h"

#include "monitor/link/meter_registers.h"

namespace kq {

// Walks the registers and values in parallel, up to the shorter of the two. It overwrites only the
// fields whose registers were read and leaves the others as they were passed in.
SetPointMeterInfo KeepSvMultiInfo(const RegisterList& registers, const QVector<int>& values,
                                  SetPointMeterInfo info) {
    for (qsizetype k = 0; k < registers.size() && k < values.size(); ++k) {
        switch (registers[k]) {
        case RegInp:
            info.inp = values[k];
            break;
        case RegUnit:
            info.unit = values[k];
            break;
        case RegDpP:
            info.dp = values[k];
            break;
        default:
            break;
        }
    }
    return info;
}

SetPointReply ParseSvMultiReply(const RegisterList& registers, const QVector<int>& values,
                                const SetPointMeterInfo& info) {
    SetPointReply reply;
    constexpr int kSetPointCount = RegSv3 - RegSvNo + 1;
    const qsizetype sv = registers.indexOf(RegSvNo);
    // Refuses the reply unless SVNO to SV3 appear in consecutive places in the register list and
    // every register has a value. Otherwise the reply stays incomplete.
    if (values.size() < registers.size() || sv < 0 || sv + kSetPointCount > registers.size() ||
        registers[sv + kSetPointCount - 1] != RegSv3)
        return reply;
    reply.complete = true;
    reply.values = values.mid(sv, kSetPointCount);
    reply.input = KeepSvMultiInfo(registers, values, info);
    return reply;
}

} // namespace kq
