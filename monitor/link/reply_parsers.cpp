#include "monitor/link/reply_parsers.h"

#include "common/numbers.h"
#include "monitor/link/mdl_kq.h"
#include "monitor/link/mdl_modbus.h"

#include <utility>

namespace kq {

namespace {

// Register -> sprdMon column of the MODBUS monitor blocks; registers without a column are left out.
int MonColumnOf(int reg) {
    switch (reg) {
    case 610:
        return MonInp;
    case 611:
        return MonUnit;
    case 612:
        return MonFrH;
    case 613:
        return MonFrL;
    case 614:
        return MonDpP;
    case 615:
        return MonSlH;
    case 616:
        return MonSlL;
    case 1:
        return MonNpv;
    case 2:
        return MonNsv;
    case 3:
        return MonNrsv;
    case 4:
        return MonSsv;
    case 5:
        return MonMvOut;
    case 6:
        return MonCh1Out;
    case 7:
        return MonCh2Out;
    case 8:
        return MonPidNo;
    case 9:
        return MonAlmSts;
    case 17:
        return MonErrSts;
    case 18:
        return MonModSts;
    default:
        return 0;
    }
}

void StoreBlockInMon(GridData& mon, int row, int start, const QVector<int>& values) {
    for (int k = 0; k < values.size(); ++k) {
        if (const int col = MonColumnOf(start + k))
            mon.setText(row, col, QString::number(values[k]));
    }
}

} // namespace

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

void ParseMonitorReply(MainGrids& grids, int meterIndex, int code, bool modbus, const QVector<int>& values) {
    const int row = meterIndex + 1;
    if (!modbus) {
        // The 19 values of the list fill columns 1..12 and 14..20: COMSTS sits between them.
        QVector<QString> texts;
        for (int k = 0; k < values.size() && k < 19; ++k)
            texts.append(QString::number(values[k]));
        grids.sprdMon.setRowTexts(row, MonInp, texts.mid(0, 12));
        if (texts.size() > 12)
            grids.sprdMon.setRowTexts(row, MonSvNo, texts.mid(12));
        if (texts.size() == 19)
            grids.markMonitorRead(meterIndex, MainGrids::InputBlock | MainGrids::ValueBlock);
    } else {
        StoreBlockInMon(grids.sprdMon, row, code == 11 ? 610 : 1, values);
        if (code == 11 && values.size() >= 7)
            grids.markMonitorRead(meterIndex, MainGrids::InputBlock);
        else if (code == 12 && values.size() >= 18)
            grids.markMonitorRead(meterIndex, MainGrids::ValueBlock);
    }
    grids.sprdMon.setText(row, MonComSts, QStringLiteral("OK"));
}

void ClearColumnsMonitorLeaves(MainGrids& grids, bool modbus) {
    // PC-LINK reads every column at once.
    if (!modbus)
        return;
    QVector<bool> filled(MonCh2Out + 1, false);
    filled[MonComSts] = true;
    for (const auto& [first, last] : {std::pair{610, 616}, std::pair{1, 18}}) {
        for (int reg = first; reg <= last; ++reg)
            filled[MonColumnOf(reg)] = true;
    }
    for (int col = MonInp; col <= MonCh2Out; ++col) {
        if (!filled[col])
            grids.sprdMon.clearColumns(col, col);
    }
}

void ParseParameterReply(MainGrids& grids, int meterIndex, int code, bool modbus, const RequestPlan& plan,
                         const QVector<int>& values, bool intoStore) {
    if (modbus && code == 21)
        StoreBlockInMon(grids.sprdMon, meterIndex + 1, 1, values);
    if (!intoStore)
        return;
    for (int k = 0; k < values.size(); ++k) {
        if (!modbus && k >= plan.registers.size())
            break;
        const int reg = modbus ? plan.start + k : plan.registers[k];
        grids.sprdMap.setText(RegisterRow(reg), RegisterCol(reg), QString::number(values[k]));
    }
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
