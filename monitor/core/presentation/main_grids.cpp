/*
 * Turns each report of the polling engine into cells of the main window's grids. FeedMainGrids
 * joins the engine's signals to handlers that update the meter model and MainGrids side by side,
 * so both take every outcome in the order it comes. For each outcome, show() writes the meter's
 * STS cell, COMSTS cell and counter first, then returns on anything but Good. Only a good read
 * fills the model cells, the sprdMon row or the parameter store. A meter's row is its index plus
 * one, because row 0 carries the headers set by the constructor.
 */
#include "monitor/core/presentation/main_grids.h"

#include "common/cell_number.h"
#include "monitor/core/meter/meter_model.h"
#include "monitor/core/meter/meter_readout.h"
#include "monitor/core/presentation/comm_log.h"
#include "monitor/link/meter_registers.h"
#include "monitor/link/polling_engine.h"
#include "monitor/link/protocols/protocol_list.h"
#include "monitor/link/request_codes.h"

#include <utility>

namespace kq {

// Column 0 holds the station number, so a 0 result doubles as "no column" and callers can test the
// result as a boolean.
int MonColumnOf(int reg) {
    switch (reg) {
    case RegInp:
        return MonInp;
    case RegUnit:
        return MonUnit;
    case RegFrH:
        return MonFrH;
    case RegFrL:
        return MonFrL;
    case RegDpP:
        return MonDpP;
    case RegSlH:
        return MonSlH;
    case RegSlL:
        return MonSlL;
    case RegNpv:
        return MonNpv;
    case RegNsv:
        return MonNsv;
    case RegNrsv:
        return MonNrsv;
    case RegSsv:
        return MonSsv;
    case RegMvOut:
        return MonMvOut;
    case RegCh1Out:
        return MonCh1Out;
    case RegCh2Out:
        return MonCh2Out;
    case RegPidNo:
        return MonPidNo;
    case RegAlmSts:
        return MonAlmSts;
    case RegErrSts:
        return MonErrSts;
    case RegModSts:
        return MonModSts;
    case RegSvNo:
        return MonSvNo;
    default:
        return 0;
    }
}

namespace {

// Each register of the read that has a column into the meter's row.
void StoreInMon(GridData& mon, int row, const MeterOutcome& outcome) {
    for (int k = 0; k < outcome.values.size(); ++k) {
        // registerAt(k) names the register that value k was read from, so the values need not
        // follow the column order.
        if (const int col = MonColumnOf(outcome.registerAt(k)))
            mon.setText(row, col, QString::number(outcome.values[k]));
    }
}

// NG and Refused both fall through to the NG counter. Every kind is listed and no default is used,
// so the switch covers each kind explicitly.
CounterColumn CounterOf(MeterOutcome::Kind kind) {
    switch (kind) {
    case MeterOutcome::Good:
        return CountOk;
    case MeterOutcome::TimeOut:
        return CountTimeOver;
    case MeterOutcome::CheckError:
        return CountCrcError;
    case MeterOutcome::Ng:
    case MeterOutcome::Refused:
        break;
    }
    return CountNg;
}

} // namespace

MainGrids::MainGrids() {
    // These thirteen headers fill columns 1 to 13, MonInp through MonComSts in enum order. Columns
    // MonSvNo to MonCh2Out get no header here.
    const QStringList monHeaders{"INP",   "UNIT",  "DP-P",   "NPV",    "NSV",    "NRSV",  "SSV",
                                 "MVOUT", "PIDNO", "ALMSTS", "ERRSTS", "MODSTS", "COMSTS"};
    for (int col = 0; col < monHeaders.size(); ++col)
        sprdMon.setText(0, col + 1, monHeaders[col]);

    const QStringList statusHeaders{"Meter", "Model", "STS", "New/Old", "OPT"};
    for (int col = 0; col < statusHeaders.size(); ++col)
        sprdStatus.setText(0, col + 1, statusHeaders[col]);

    const QStringList counterHeaders{"OK", "NG", "Time Over", "CRC Error"};
    for (int col = 0; col < counterHeaders.size(); ++col)
        sprdCommCNT.setText(0, col + 1, counterHeaders[col]);

    const QStringList groups{"PROCESS",   "CONTROL",         "PROGRAM", "SV / AT/ PID",
                             "ALM / HBA", "RET / COM / RSP", "OUT / IN"};
    // Each group takes a pair of columns, headed at its odd column with its name and its hundred;
    // for example, group 3 "SV / AT/ PID" sits at column 7 with "300".
    sprdMap.setHeaderRowCount(2);
    for (int g = 0; g < groups.size(); ++g) {
        sprdMap.setHeaderText(0, 2 * g + 1, groups[g]);
        sprdMap.setHeaderText(1, 2 * g + 1, QString::number(g * 100));
    }
}

void MainGrids::buildMeterRows(const QVector<int>& stations) {
    for (GridData* grid : {&sprdStatus, &sprdCommCNT, &sprdMon}) {
        // Shrinking to zero rows first drops every old row, so the rows made next start empty
        // instead of keeping cells of a former meter list.
        grid->setMaxRows(0);
        grid->setMaxRows(int(stations.size()));
    }
    for (int i = 0; i < stations.size(); ++i) {
        const QString station = QString::number(stations[i]);
        sprdStatus.setText(i + 1, StatusMeter, station);
        sprdCommCNT.setText(i + 1, 0, station);
        sprdMon.setText(i + 1, 0, station);
    }
}

void MainGrids::clearStoreValues() {
    // Only the even column of each pair is emptied; the odd column beside it is left as it is.
    for (int col = 2; col <= sprdMap.maxCols(); col += 2)
        sprdMap.clearColumns(col, col);
}

void MainGrids::countUp(int meterIndex, CounterColumn column) {
    const int row = meterIndex + 1;
    // Reads the cell as a number, adds one and writes it back as text; the counters exist only as
    // cell texts.
    sprdCommCNT.setText(row, column, QString::number(qint64(CellInteger(sprdCommCNT, row, column)) + 1));
}

void MainGrids::clearStatusAndCounters() {
    sprdStatus.clearColumns(StatusSts, StatusSts);
    // Columns 1 to 4 are all the counters; column 0, the station, stays.
    sprdCommCNT.clearColumns(CountOk, CountCrcError);
}

void MainGrids::startConnection(const RegisterList& monitorRegisters) {
    sprdCommD.setMaxRows(0);
    clearStatusAndCounters();
    // Index 0 takes the registers without a column and is never read by the loop below. COMSTS is
    // marked so it is never cleared, since show() writes it on every outcome.
    QVector<bool> filled(MonCh2Out + 1, false);
    filled[MonComSts] = true;
    for (int reg : monitorRegisters)
        filled[MonColumnOf(reg)] = true;
    for (int col = MonInp; col <= MonCh2Out; ++col) {
        if (!filled[col])
            sprdMon.clearColumns(col, col);
    }
}

void MainGrids::show(const MeterOutcome& outcome) {
    const int row = outcome.meter + 1;
    const bool good = outcome.kind == MeterOutcome::Good;
    const MeterStatus status = StatusOf(outcome.kind);
    sprdStatus.setCell(row, StatusSts, status.text, status.back);
    sprdStatus.setForeColor(row, StatusSts, status.fore);
    // COMSTS and the counter are written before the early return, so a failed read still shows NG
    // and is counted.
    sprdMon.setText(row, MonComSts, good ? QStringLiteral("OK") : QStringLiteral("NG"));
    countUp(outcome.meter, CounterOf(outcome.kind));
    if (!good)
        return;

    // Model, New/Old and OPT change only when this outcome carries an identity, so earlier values
    // stay otherwise.
    if (outcome.identified) {
        sprdStatus.setText(row, StatusModel, outcome.identity.model);
        sprdStatus.setText(row, StatusNewOld,
                           outcome.identity.isNew ? QStringLiteral("New") : QStringLiteral("Old"));
        sprdStatus.setText(row, StatusOpt, outcome.identity.option);
    }
    const QVector<int>& values = outcome.values;
    // A monitor read goes only to sprdMon and never reaches the parameter store.
    if (outcome.code == ReqMonitor || outcome.code == ReqMonitor2) {
        StoreInMon(sprdMon, row, outcome);
        sprdMon.setText(row, MonComSts, QStringLiteral("OK"));
        return;
    }
    // Other requests may also carry monitor values; these go to sprdMon before the store is
    // considered.
    if (outcome.alsoMonitorValues)
        StoreInMon(sprdMon, row, outcome);
    if (!outcome.forStore)
        return;
    for (int k = 0; k < values.size(); ++k) {
        const int reg = outcome.registerAt(k);
        // A negative register ends the store write, so values after it are not shown.
        if (reg < 0)
            break;
        sprdMap.setText(RegisterRow(reg), RegisterCol(reg), QString::number(values[k]));
    }
}

void FeedMainGrids(PollingEngine& engine, const KqState& state, MeterModel& model, MainGrids& grids) {
    // The engine is the context of each connection, so the handlers end with it; model, grids and
    // state are held by reference and must outlive it.
    QObject::connect(&engine, &PollingEngine::connectionStarting, &engine,
                     [&model, &grids](const RegisterList& monitorRegisters) {
                         model.startConnection(monitorRegisters);
                         grids.startConnection(monitorRegisters);
                     });
    QObject::connect(&engine, &PollingEngine::lineOpened, &engine, [&model](qint64 liveWindowMs) {
        model.setLiveWindowMs(liveWindowMs);
        model.setLineOpen(true);
    });
    QObject::connect(&engine, &PollingEngine::lineClosed, &engine, [&model] { model.setLineOpen(false); });
    QObject::connect(&engine, &PollingEngine::meterOutcome, &engine, [&model, &grids](const MeterOutcome& o) {
        model.take(o);
        grids.show(o);
    });
    QObject::connect(&engine, &PollingEngine::inputSettingsWritten, &engine,
                     [&model](int meter) { model.forgetInputRead(meter); });
    QObject::connect(&engine, &PollingEngine::storeEmptied, &engine, [&model, &grids] {
        model.clearStore();
        grids.clearStoreValues();
    });
    QObject::connect(&engine, &PollingEngine::frameLogged, &engine,
                     [&state, &grids](bool sent, const QByteArray& frame) {
                         // The protocol is looked up for every frame, so the cell format follows
                         // the protocol in use at that moment; with no protocol, bytes show as
                         // characters.
                         const Protocol* protocol = ProtocolOf(state);
                         AppendCommFrame(grids.sprdCommD, protocol && protocol->logsBytesAsHex(),
                                         sent ? u"SEND" : u"RECV", frame);
                     });
}

} // namespace kq
