#include "monitor/link/reply_parsers.h"

#include "common/numbers.h"
#include "monitor/link/mdl_kq.h"
#include "monitor/link/mdl_modbus.h"

namespace kq {

std::optional<QVector<int>> ReplyRegisters(const KqState& state, const RequestPlan& plan,
                                           const QByteArray& frame) {
    QVector<int> values;
    if (plan.kind == RequestPlan::PcLinkRead) {
        for (int k = 0; k < plan.count; ++k) {
            const qsizetype at = 10 + 5 * k;
            if (at + 4 > frame.size())
                return std::nullopt;
            values.append(HexToSigned16(QByteArrayView(frame.constData() + at, 4)));
        }
        return values;
    }
    if (plan.kind == RequestPlan::ModbusRead) {
        QByteArray data;
        const bool ok = state.isModbusAscii() ? ParseModbusAsciiReply(3, frame, data)
                                              : ParseModbusRtuReply(3, frame, data);
        if (!ok)
            return std::nullopt;
        for (int k = 0; k + 1 < data.size(); k += 2) {
            int value = quint8(data[k]) * 256 + quint8(data[k + 1]);
            if (value > 32767)
                value -= 65536;
            values.append(value);
        }
        if (values.size() != plan.count)
            return std::nullopt;
        return values;
    }
    return std::nullopt;
}

SetPointMeterInfo KeepSvMultiInfo(const QVector<int>& values) {
    SetPointMeterInfo info;
    if (values.size() >= 5) {
        info.inp = values[0];
        info.unit = values[1];
        info.dp = values[4];
    }
    return info;
}

SetPointTexts ParseSvMultiReply(bool modbus, const QVector<int>& values, const SetPointMeterInfo& info) {
    SetPointTexts texts;
    SetPointMeterInfo meter = info;
    if (!modbus) {
        if (values.size() < 7)
            return texts;
        meter = SetPointMeterInfo{values[4], values[5], values[6]};
    } else if (values.size() < 4) {
        return texts;
    }
    const int d = GetDecimalPlaces(meter.inp, meter.unit, meter.dp);
    texts.svNo = QString::number(values[0]);
    texts.sv1 = FormatScaled(values[1], d);
    texts.sv2 = FormatScaled(values[2], d);
    texts.sv3 = FormatScaled(values[3], d);
    texts.inp = QString::number(meter.inp);
    texts.unit = QString::number(meter.unit);
    texts.dp = QString::number(meter.dp);
    return texts;
}

} // namespace kq
