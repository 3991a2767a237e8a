#pragma once

#include "common/grid_data.h"
#include "monitor/link/protocols/protocol_names.h"
#include "monitor/link/request_codes.h"
#include "monitor/link/serial_port.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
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

struct KqState;

// Posts are kept in order; the engine takes the oldest at its next free turn. A read that is already
// waiting for the same meter, with no write queued after it, is not queued again: it would read the
// same values. Windows post through KqState::post.
class RequestQueue {
public:
    bool isEmpty() const { return posts_.isEmpty(); }
    int size() const { return int(posts_.size()); }
    PostedRequest take() { return posts_.takeFirst(); }
    void clear() { posts_.clear(); }

private:
    friend struct KqState;
    void post(const PostedRequest& request) {
        if (!IsWriteCode(request.code)) {
            for (auto it = posts_.crbegin(); it != posts_.crend() && !IsWriteCode(it->code); ++it) {
                if (it->code == request.code && it->meter == request.meter && it->waiter == request.waiter)
                    return;
            }
        }
        posts_.append(request);
    }

    QVector<PostedRequest> posts_;
};

// The monitor program's shared state: one object per run, owned by the main window and handed by
// reference to every window and routine that needs it. Names are those the whole program uses.
struct KqState {
    // Port settings (from Comm.CFG).
    QString gCommPort = QStringLiteral("COM1");
    QString gCommBaud = QStringLiteral("9600");
    QString gCommParity = QStringLiteral("N");
    QString gCommDataBits = QStringLiteral("8");
    QString gCommStopBits = QStringLiteral("1");
    QString gProtocol = kProtocolPcLinkStd;
    QString gRtsControl = QStringLiteral("OFF");

    // Recording settings (from SaveData.INI) and the recording switch.
    QString gDSaveEnable = QStringLiteral("No");
    int gDSaveInterval = 1;
    QString gDSaveUnit = QStringLiteral("min");
    QString gDSaveFolder = QStringLiteral("C:\\KQ_DATA");
    QString gDSaveFileName = QStringLiteral("KQ");
    bool gDSaveDaily = true;
    int gDSaveDayHour = 0;
    int gDSaveDayMinute = 0;
    bool gDSaveRunning = false;

    // The user lock: on only through the Lock command, off only through the pass word check.
    bool gLocked = false;

    // Handed over by the main window at start-up.
    QPointer<SerialPort> gComm;
    QPointer<QTimer> gRecvTimer;
    QPointer<GridData> gCommLogGrid;

    // Meters in use.
    QVector<int> gMeterNo;
    QStringList gMeterName;
    QVector<bool> gMeterOnline;
    int gMeterLast = -1;

    // Polling position and the requests posted by the windows.
    RequestQueue gReqCmd;
    int gNextMeter = -1;
    int gCurCmd = 0;
    int gCurMeter = 0;
    int gStation = 0;
    int gSelMeter = 0;
    bool gMeterPicked = false;
    bool gCommStopped = true;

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

    // Posts `request` with its own write list (built by the request builders). A code of the selected
    // meter posted without a meter is meant for the meter selected now, wherever the selection goes
    // before it is sent. Refused (false) while the port is closed or closing: nothing is kept to be
    // sent at a later Port Open.
    bool post(PostedRequest request) {
        if (gCommStopped)
            return false;
        if (request.meter < 0 && !AddressesPolledMeter(request.code))
            request.meter = gSelMeter;
        if (IsWriteCode(request.code) && request.meter >= 0 && gMeterNo.value(request.meter) == storeStation)
            storeComplete = false;
        gReqCmd.post(request);
        return true;
    }

    // The line settings as the serial port takes them and the status bar shows them: "9600,N,8,1".
    QString lineSettingsText() const {
        return gCommBaud + u',' + gCommParity + u',' + gCommDataBits + u',' + gCommStopBits;
    }
};

} // namespace kq
