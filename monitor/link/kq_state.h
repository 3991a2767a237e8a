#pragma once

#include "monitor/link/comm_settings.h"
#include "monitor/link/data_save_settings.h"
#include "monitor/link/request_codes.h"
#include "monitor/link/serial_port.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kq {

using RegisterList = QVector<int>;
// Values are held wider than a register so that an out-of-range value reaches the frame builders,
// which refuse it, instead of being wrapped on the way.
using ValueList = QVector<qint64>;

// (register, value) pairs in the order a window fills them.
struct RegisterValues {
    RegisterList registers;
    ValueList values;
    void add(int reg, qint64 value) {
        registers << reg;
        values << value;
    }
};

// The pending write list of one request: the values, and for the generic write the registers.
struct WriteList {
    ValueList values;
    RegisterList registers;
    int count = 0;
};

// A request posted by a window: its code, the meter it is meant for (index into gMeterNo; -1 for a
// code of the polled meter: the polling position), its own copy of the write list, so that a later
// post cannot change what an earlier one writes, and the window that waits for its outcome (a waiter
// id from KqState::openWaiter; 0: none). Replies and give-ups are delivered with that id, so a window
// takes only the outcomes of its own requests.
struct PostedRequest {
    int code = 0;
    int meter = -1;
    WriteList writes;
    int waiter = 0;
};

// What a window says when it cannot post because the port is closed or closing.
inline const QString kPortClosedRefusal = QStringLiteral("The port is closed. Nothing was sent.");

// The monitor program's shared state: one object per run, owned by the main window and handed by
// reference to every window and routine that needs it. Names are those the whole program uses.
struct KqState {
    // Port settings (from Comm.CFG); until it is read, the defaults of CommSettings.
    CommSettings commSettings;

    // Recording settings (from SaveData.INI; until it is read, the defaults of DataSaveSettings) and the
    // recording switch.
    DataSaveSettings saveSettings;
    bool gDSaveRunning = false;

    // The user lock: on only through the Lock command, off only through the pass word check.
    bool gLocked = false;

    // Handed over by the main window at start-up.
    QPointer<SerialPort> gComm;

    // Meters in use.
    QVector<int> gMeterNo;
    QStringList gMeterName;
    int gMeterLast = -1;

    // The selected meter.
    int gStation = 0;
    int gSelMeter = 0;

    // Windows that wait for outcomes of the engine, by id, from their opening to their closing.
    int openWaiter() {
        gWaiters.append(++lastWaiter_);
        return lastWaiter_;
    }
    void closeWaiter(int waiter) { gWaiters.removeAll(waiter); }
    bool isWaiting(int waiter) const { return waiter != 0 && gWaiters.contains(waiter); }
    // A window waits for values from the engine.
    bool dialogWaiting() const { return !gWaiters.isEmpty(); }
    QVector<int> gWaiters;
    int lastWaiter_ = 0;

    // The station whose parameters the store sprdMap holds, and whether they are current: its last
    // parameter read came in completely and no write to it has been posted since. Windows that write
    // parameters check both so that no meter is ever given another meter's values.
    int storeStation = 0;
    bool storeComplete = false;
    // Parameter reads are numbered as they start; storeReadCompleted is the number of the read that
    // last completed the store. A window opened when storeReadsStarted was n trusts the store only
    // once a read numbered above n has completed it.
    int storeReadsStarted = 0;
    int storeReadCompleted = 0;
};

} // namespace kq
