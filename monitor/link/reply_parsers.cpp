#include "monitor/link/reply_parsers.h"

#include "common/numbers.h"
#include "monitor/link/mdl_kq.h"

namespace kq {

SetPointMeterInfo KeepSvMultiInfo(const RegisterList& registers, const QVector<int>& values,
                                  SetPointMeterInfo info) {
    for (qsizetype k = 0; k < registers.size() && k < values.size(); ++k) {
        switch (registers[k]) {
        case 610:
            info.inp = values[k];
            break;
        case 611:
            info.unit = values[k];
            break;
        case 614:
            info.dp = values[k];
            break;
        default:
            break;
        }
    }
    return info;
}

SetPointTexts ParseSvMultiReply(const RegisterList& registers, const QVector<int>& values,
                                const SetPointMeterInfo& info) {
    SetPointTexts texts;
    const qsizetype sv = registers.indexOf(300);
    if (values.size() < registers.size() || sv < 0 || sv + 3 >= registers.size() || registers[sv + 3] != 303)
        return texts;
    const SetPointMeterInfo meter = KeepSvMultiInfo(registers, values, info);
    const int d = GetDecimalPlaces(meter.inp, meter.unit, meter.dp);
    texts.svNo = QString::number(values[sv]);
    texts.sv1 = FormatScaled(values[sv + 1], d);
    texts.sv2 = FormatScaled(values[sv + 2], d);
    texts.sv3 = FormatScaled(values[sv + 3], d);
    texts.inp = QString::number(meter.inp);
    texts.unit = QString::number(meter.unit);
    texts.dp = QString::number(meter.dp);
    return texts;
}

} // namespace kq
