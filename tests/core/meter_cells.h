#pragma once

#include "common/cell_number.h"
#include "monitor/core/meter/meter_model.h"
#include "monitor/core/presentation/main_grids.h"
#include "monitor/link/protocols/protocol_list.h"
#include "monitor/link/request_chains.h"
#include "monitor/link/request_codes.h"

#include <QStringList>

namespace kq {

// The registers the monitor reads under the protocol of that name, as Port Open hands them on.
inline RegisterList MonitorRegistersOf(const QString& protocol) {
    return ChainRegisters(ReqMonitor, *FindProtocol(protocol));
}

// The monitor register a sprdMon column shows; -1 for none.
inline int MonRegisterOf(int col) {
    for (const int reg : {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 300, 610, 611, 612, 613, 614, 615, 616}) {
        if (MonColumnOf(reg) == col)
            return reg;
    }
    return -1;
}

// A monitor value given as the sprdMon cell text that shows it, taken by the model from a good read
// that carries it, as the engine hands one over: the text's whole number (read leniently, as a
// cell); an empty text is no read. The read marks no monitor block, and the meter's last outcome
// stays what the test noted.
inline void StoreMonitorCell(MeterModel& model, int meter, int col, const QString& text) {
    if (text.isEmpty())
        return;
    const std::optional<MeterOutcome::Kind> noted = model.lastOutcome(meter);
    MeterOutcome read;
    read.meter = meter;
    read.code = ReqReadParams;
    read.registers = {MonRegisterOf(col)};
    read.values = {CellInteger(text)};
    read.alsoMonitorValues = true;
    model.take(read);
    if (noted)
        model.noteOutcome(meter, *noted);
}

// Cells given as "column=text".
inline void StoreMonitorCells(MeterModel& model, int meter, const QStringList& cells) {
    for (const QString& cell : cells)
        StoreMonitorCell(model, meter, cell.section(u'=', 0, 0).toInt(), cell.section(u'=', 1));
}

// The outcome that leaves the "STS" text given: "OK" a good reply, "불량" a refusal, any other text
// a bad one; an empty text none.
inline void NoteStatus(MeterModel& model, int meter, const QString& sts) {
    if (sts.isEmpty())
        return;
    model.noteOutcome(meter, sts == QLatin1String("OK")      ? MeterOutcome::Good
                             : sts == QStringLiteral("불량") ? MeterOutcome::Refused
                                                             : MeterOutcome::Ng);
}

// The connection check's answer that leaves the status grid's "Model" and "New/Old" cells given.
inline void SetIdentity(MeterModel& model, int meter, const QString& name, const QString& newOld) {
    model.setIdentity(meter, {name, newOld == QLatin1String("New"), QString()});
}

} // namespace kq
