#pragma once

#include "monitor/link/frame_sender.h"
#include "monitor/link/kq_state.h"
#include "monitor/link/line_messages.h"
#include "monitor/link/meter_outcome.h"
#include "monitor/link/protocols/protocol.h"
#include "monitor/link/protocols/reply_collector.h"
#include "monitor/link/reply_parsers.h"
#include "monitor/link/request_plan.h"
#include "monitor/link/request_queue.h"

#include "common/clock.h"

#include <QObject>
#include <QTimer>

namespace kq {

// Keeps exactly one exchange with one meter on the line: the connection pass after Port Open, the
// monitor cycle over the answering meters, the parameter read of the selected meter, the writes the
// windows post, and Port Close. It knows no widget: the main window listens to its signals.
class PollingEngine : public QObject {
    Q_OBJECT
public:
    static constexpr int kSendTickMs = 50;
    static constexpr int kReceiveWaitMs = 100;
    static constexpr int kFailuresBeforeGivingUp = 3;

    // The serial port must already be in state.gComm.
    explicit PollingEngine(KqState& state, QObject* parent = nullptr);

    QTimer tmrSend;     // the send tick
    QTimer tmrRecvErr;  // the reply time-out
    QTimer tmrRecvWait; // the wait before a receive event reads its input

    // Posts `request` with its own write list (built by the request builders). A code of the selected
    // meter posted without a meter is meant for the meter selected now, wherever the selection goes
    // before it is sent. Refused (false) while the port is closed or closing: nothing is kept to be
    // sent at a later Port Open.
    bool post(PostedRequest request);

    // Commands of the main window.
    bool PortOpen();
    void PortClose();
    void sprdStatus_Click(int col, int row);

    // Handlers.
    void tmrSend_Timer();
    void MSComm1_OnComm();
    void ReceiveWaitOver();
    void tmrRecvErr_Timer();

    // Port control used by the commands and the pass.
    bool OpenPort();
    void ClosePort();

    // The clock that times requests and the bytes that arrive (the system's when none is set).
    void setClock(const Clock* clock) { clock_ = clock; }

    // The single-meter panel's auto-tuning lamp decides what ReqToggleAt writes.
    void setAutoTuningLit(bool lit) { autoTuningLit_ = lit; }

    int failuresInARow() const { return failCount_; }
    int currentCode() const { return gCurCmd; }
    int currentMeter() const { return gCurMeter; }
    int nextMeter() const { return gNextMeter; }
    bool meterPicked() const { return gMeterPicked; }
    bool commStopped() const { return gCommStopped; }
    // Lowered by Port Open; a window's context stood up without a line lowers it to post.
    void setCommStopped(bool stopped) { gCommStopped = stopped; }
    // The posts not yet taken.
    RequestQueue& requests() { return gReqCmd; }
    bool awaitingReply() const { return awaitingReply_; }
    // What the request last put on the line carries.
    const RequestPlan& requestOnLine() const { return plan_; }

    // By meter index, whether the meter answered this connection's check: the monitor cycle visits
    // only those.
    const QVector<bool>& metersOnline() const { return gMeterOnline; }

    int NextMeterIndex() const;
    int FindOnlineMeter(int start) const;

signals:
    void statusMessage(const QString& text);  // status bar panel 4, all it says now
    void portStateChanged(bool open);         // panel 3 "OPEN"/"CLOSE" and the Port Open captions
    void onlineStateChanged(bool online);     // the window's offline and online states
    void portOpenFailed(const QString& text); // the port or the settings could not be used
    void portOpened();                        // trend and recording schedules start afresh
    void selectedStationChanged(int station); // lblMC_No
    void sendLampLit();
    void recvLampLit();
    void trendReset();
    // A complete parameter read of a chain that window `waiter` posted (its read, or the read that
    // follows its write).
    void parameterMapRefresh(int waiter);
    void parameterStoreComplete(int station); // every complete parameter read of the store
    // Registers 300 to 303 as read from meter index `meter`, for the set-point dialog `waiter`.
    void mainSetPointReply(const QVector<int>& registers, int meter, int waiter);
    // The set values and input settings as read from meter index `meter`, for the dialog `waiter`.
    void multiSetPointReply(const kq::SetPointReply& reply, int meter, int waiter);
    void requestRefused(const QString& why); // a frame builder refused the request's values
    // A request of window `waiter` (0: none) for meter index `meter` went unanswered: given up after
    // its third failure in a row and dropped, with the rest of its chain. `write`: it was a write, and
    // the meter may not have taken it.
    void requestGivenUp(int waiter, int meter, bool write);
    // Port Close or a lost port cut short a write that window `waiter` (0: none) posted for meter index
    // `meter`. `sent`: a frame of it had gone out, and the meter may have taken all, part or none of
    // it; otherwise it was still waiting and nothing of it went out. Told of every write cut short, in
    // the order posted, after the port state and the status bar message.
    void writeCutShort(int waiter, int meter, bool sent);

    // What the meter model and the grids follow, each reported as it happens.
    void connectionStarting(const kq::RegisterList& monitorRegisters); // Port Open, before the port opens
    void lineOpened(qint64 liveWindowMs);               // values read from now on are live for this long
    void lineClosed();                                  // no value is live any more
    void meterOutcome(const kq::MeterOutcome& outcome); // how one exchange with one meter ended
    void inputSettingsWritten(int meter); // a write to INP, UNIT or DP-P of meter index `meter` went out
    void storeEmptied();                  // the store now keeps another meter's parameters
    void frameLogged(bool sent, const QByteArray& frame); // every frame sent and received
    // A write went out to the store's meter: the store may not hold what the meter does until a read
    // after it completes.
    void storeWritten();

private:
    void takePostedRequest();
    void sendCurrentRequest();
    void judge(const Collected& collected);
    void report(MeterOutcome::Kind kind);
    void reportGood(const QVector<int>& values, const QByteArray& frame);
    void countFailure();
    void takeTimeout();
    void followUp(const QVector<int>& values);
    void connectionPassStep(bool answered);
    void timeoutDecision();
    void giveUp();
    qint64 pollingRoundMs() const;
    void completeClose();
    struct CutShortWrite {
        int waiter = 0;
        int meter = 0;
        bool sent = false;
    };
    // The writes a close now would cut short.
    QVector<CutShortWrite> cutShortWrites() const;
    // The status bar tells what became of them, then the windows that posted them are told.
    void tellCutShort(const QVector<CutShortWrite>& cut, const QString& why);
    // Status bar panel 4 says `text`, about `station` (0: about no one meter).
    void say(const QString& text, int station = 0);
    // It tells what became of writes that failed together, then `why`, if anything.
    void sayWritesFailed(const QVector<LineMessages::FailedWrite>& failed, const QString& why = QString());
    void portFailed(const QString& description);
    void stopAwaitingReply();
    void returnToMonitoring(int meter);
    // The request on the line is frame `part_` of the chain posted as `chain_`.
    void startChain(int code);
    // Moves on to the chain's next frame; false after its last.
    bool nextFrame();
    void keepStoreFor(int station);
    bool intoStore() const;
    int nextAnsweringMeter() const;
    // The protocol named by the protocol setting; nullptr when it names none.
    const Protocol* protocolInUse();

    qint64 nowMs() const;

    KqState& s;
    const Clock* clock_ = nullptr;
    FrameSender sender_{s, tmrRecvErr};

    // Polling position and the requests posted by the windows.
    RequestQueue gReqCmd;
    int gNextMeter = -1;
    int gCurCmd = 0; // the code of the frame on the line
    int chain_ = 0;
    int part_ = 0;
    int gCurMeter = 0;
    bool gMeterPicked = false;
    bool gCommStopped = true;
    QVector<bool> gMeterOnline; // by meter index, from the connection check of this connection

    const Protocol* protocol_ = nullptr; // the protocol of the request on the line
    RequestPlan plan_;                   // what the request on the line carries
    WriteList writes_;                   // the write list of the request being executed
    ReplyCollector collector_;
    QVector<ArrivalMark> arrivals_; // receive events since the input was last read
    LineMessages messages_;
    LineSettings line_; // the settings the port was opened with
    SetPointMeterInfo svInfo_;
    int addressedMeter_ = 0; // index of the meter the request on the line went to
    int targetMeter_ = 0;    // index of the meter a code of the selected meter goes to, bound at its post
    int failCount_ = 0;      // failed exchanges in a row
    int paramReadStart_ = 0; // the number of the parameter read in progress (storeReadsStarted)
    bool awaitingReply_ = false;
    bool timeoutDue_ = false; // the time-out fell due during the receive wait
    int waiter_ = 0;          // the window waiting for the request being executed, and its chain
    bool autoTuningLit_ = false;
};

} // namespace kq
