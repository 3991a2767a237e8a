#include "monitor/link/reply_parsers.h"

#include "common/numbers.h"
#include "monitor/link/mdl_kq.h"

#include <utility>

namespace kq {

namespace {

// Register -> sprdMon column of the monitor reads; registers without a column are left out.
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
    case 300:
        return MonSvNo;
    default:
        return 0;
    }
}

// Each register with a column into the meter's row; a run of neighbouring columns in one go.
void StoreInMon(GridData& mon, int row, const RegisterList& registers, const QVector<int>& values) {
    const qsizetype n = qMin(registers.size(), values.size());
    QVector<QString> run;
    int runStart = 0;
    for (qsizetype k = 0; k <= n; ++k) {
        const int col = k < n ? MonColumnOf(registers[k]) : 0;
        if (!run.isEmpty() && col != runStart + run.size()) {
            mon.setRowTexts(row, runStart, run);
            run.clear();
        }
        if (col == 0)
            continue;
        if (run.isEmpty())
            runStart = col;
        run.append(QString::number(values[k]));
    }
}

} // namespace

void ParseMonitorReply(MainGrids& grids, int meterIndex, const RequestPlan& plan,
                       const QVector<int>& values) {
    const int row = meterIndex + 1;
    StoreInMon(grids.sprdMon, row, plan.registers, values);
    // A reply counts only with every register it was asked for.
    if (values.size() == plan.registers.size() && !values.isEmpty()) {
        quint8 blocks = 0;
        if (plan.registers.contains(610))
            blocks |= MainGrids::InputBlock;
        if (plan.registers.contains(1))
            blocks |= MainGrids::ValueBlock;
        grids.markMonitorRead(meterIndex, blocks);
    }
    grids.sprdMon.setText(row, MonComSts, QStringLiteral("OK"));
}

void ClearColumnsMonitorLeaves(MainGrids& grids, const RegisterList& monitorRegisters) {
    QVector<bool> filled(MonCh2Out + 1, false);
    filled[MonComSts] = true;
    for (int reg : monitorRegisters)
        filled[MonColumnOf(reg)] = true;
    for (int col = MonInp; col <= MonCh2Out; ++col) {
        if (!filled[col])
            grids.sprdMon.clearColumns(col, col);
    }
}

void ParseParameterReply(MainGrids& grids, int meterIndex, const RequestPlan& plan,
                         const QVector<int>& values, bool intoStore, bool monitorValues) {
    if (monitorValues)
        StoreInMon(grids.sprdMon, meterIndex + 1, plan.registers, values);
    if (!intoStore)
        return;
    for (int k = 0; k < values.size() && k < plan.registers.size(); ++k) {
        const int reg = plan.registers[k];
        grids.sprdMap.setText(RegisterRow(reg), RegisterCol(reg), QString::number(values[k]));
    }
}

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
