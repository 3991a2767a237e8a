#include "monitor/link/polling_engine.h"

#include "monitor/link/protocols/protocol_list.h"
#include "monitor/link/reply_timeout.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_chains.h"
#include "monitor/link/request_codes.h"

namespace kq {

PollingEngine::PollingEngine(KqState& state, QObject* parent) : QObject(parent), s(state) {
    tmrSend.setSingleShot(true);
    tmrSend.setInterval(kSendTickMs);
    tmrRecvErr.setSingleShot(true);
    tmrRecvErr.setInterval(1000);
    tmrRecvWait.setSingleShot(true);
    tmrRecvWait.setInterval(kReceiveWaitMs);
    connect(&tmrSend, &QTimer::timeout, this, &PollingEngine::tmrSend_Timer);
    connect(&tmrRecvErr, &QTimer::timeout, this, &PollingEngine::tmrRecvErr_Timer);
    connect(&tmrRecvWait, &QTimer::timeout, this, &PollingEngine::ReceiveWaitOver);
    connect(&sender_, &FrameSender::frameSent, this,
            [this](const QByteArray& frame) { emit frameLogged(true, frame); });
    if (s.gComm) {
        connect(s.gComm, &SerialPort::received, this, &PollingEngine::MSComm1_OnComm);
        connect(s.gComm, &SerialPort::failed, this, &PollingEngine::portFailed);
    }
}

qint64 PollingEngine::nowMs() const {
    static const SystemClock system;
    return (clock_ ? clock_ : &system)->steadyMs();
}

int PollingEngine::NextMeterIndex() const {
    return gCurMeter + 1 > s.gMeterLast ? 0 : gCurMeter + 1;
}

int PollingEngine::FindOnlineMeter(int start) const {
    if (start > s.gMeterLast)
        start = 0;
    for (int i = qMax(0, start); i <= s.gMeterLast && i < gMeterOnline.size(); ++i) {
        if (gMeterOnline[i])
            return i;
    }
    return -1;
}

int PollingEngine::nextAnsweringMeter() const {
    int next = FindOnlineMeter(gCurMeter + 1);
    if (next < 0)
        next = FindOnlineMeter(0);
    return next < 0 ? gCurMeter : next;
}

bool PollingEngine::post(PostedRequest request) {
    if (gCommStopped)
        return false;
    if (request.meter < 0 && !AddressesPolledMeter(request.code))
        request.meter = s.gSelMeter;
    if (IsWriteCode(request.code) && request.meter >= 0 && s.gMeterNo.value(request.meter) == s.storeStation)
        s.storeComplete = false;
    gReqCmd.post(request);
    return true;
}

// ---- Port Open and Port Close ----------------------------------------------------------------

bool PollingEngine::OpenPort() {
    SerialPort* port = s.gComm;
    if (!port)
        return false;
    port->setPortName(s.commSettings.port);
    const QString settings = s.commSettings.lineSettingsText();
    const auto line = ParseLineSettings(settings);
    if (!line || !port->setSettings(settings)) {
        emit portOpenFailed(QStringLiteral("Invalid port settings: %1").arg(settings));
        return false;
    }
    line_ = *line;
    const SerialPort::OpenResult result = port->open();
    if (!result.ok()) {
        emit portOpenFailed(result.detail.isEmpty()
                                ? result.description
                                : result.description + QStringLiteral(" (") + result.detail + u')');
        return false;
    }
    emit portStateChanged(true);
    return true;
}

// The request on the line is no longer waited for: no reply is judged and no time-out counted.
void PollingEngine::stopAwaitingReply() {
    tmrRecvErr.stop();
    awaitingReply_ = false;
    timeoutDue_ = false;
}

void PollingEngine::ClosePort() {
    tmrSend.stop();
    tmrRecvWait.stop();
    stopAwaitingReply();
    SerialPort* port = s.gComm;
    if (port) {
        port->discardInput();
        port->close();
    }
    // Nothing posted is kept for a later Port Open, no value read before counts as live, and the store
    // is current again only after a read in the next connection.
    gCommStopped = true;
    gReqCmd.clear();
    gNextMeter = -1;
    s.storeComplete = false;
    writes_ = WriteList();
    waiter_ = 0;
    emit lineClosed();
    // Also the waiting windows' notice that no outcome of theirs will come.
    if (!port || !port->isOpen())
        emit portStateChanged(false);
}

bool PollingEngine::PortOpen() {
    // With no meter in use or an unknown protocol the engine would have nothing it could send.
    if (s.gMeterLast < 0 || s.gMeterNo.isEmpty()) {
        emit portOpenFailed(
            QStringLiteral("No meter is in use. Choose the meters under Setting > Usable Meter."));
        return false;
    }
    const Protocol* protocol = protocolInUse();
    if (!protocol) {
        emit portOpenFailed(
            QStringLiteral("Unknown protocol \"%1\". Choose one under Setting > Port Setting.")
                .arg(s.commSettings.protocol));
        return false;
    }
    gCommStopped = false;
    emit connectionStarting(ChainRegisters(ReqMonitor, *protocol));
    if (!OpenPort())
        return false;
    messages_.clear();
    say(QStringLiteral("Connection checking ..."));
    emit portOpened();
    gReqCmd.clear();
    gNextMeter = -1;
    // Which meters answer is known only from this connection's pass.
    gMeterOnline = QVector<bool>(s.gMeterLast + 1, false);
    s.gStation = 0;
    gCurMeter = 0;
    startChain(ReqCheckMeter);
    failCount_ = 0;
    collector_.reset();
    waiter_ = 0;
    s.storeComplete = false;
    emit lineOpened(pollingRoundMs());
    tmrSend.start();
    return true;
}

// The longest one monitor round of every meter in use can take: each meter's monitor requests, each
// failing twice and timing out a third time, with the send tick and the receive wait of every try.
qint64 PollingEngine::pollingRoundMs() const {
    const Protocol& protocol = *protocol_;
    qint64 perMeter = 0;
    for (int part = 0; part < ChainLength(ReqMonitor, protocol); ++part) {
        const int timeout =
            ReplyTimeoutMs(line_, protocol, PlanRequest(ReqMonitor, protocol, WriteList(), 0, part));
        perMeter += kFailuresBeforeGivingUp * (timeout + kSendTickMs + kReceiveWaitMs);
    }
    return perMeter * qMax(1, s.gMeterLast + 1);
}

void PollingEngine::PortClose() {
    gCommStopped = true;
    // No time-out is counted once the operator has closed the port.
    stopAwaitingReply();
    if (!gMeterPicked) {
        ClosePort();
        return;
    }
    // The close completes at the engine's next turn; make sure that turn comes.
    if (!tmrRecvWait.isActive())
        tmrSend.start();
}

void PollingEngine::completeClose() {
    const QVector<CutShortWrite> cut = cutShortWrites();
    ClosePort();
    emit onlineStateChanged(false);
    tellCutShort(cut, QString());
}

// A write on its way (a frame of it has gone out: all, part or none of it may have reached the meter)
// was not confirmed; each write still waiting to be taken was not sent.
QVector<PollingEngine::CutShortWrite> PollingEngine::cutShortWrites() const {
    QVector<CutShortWrite> cut;
    if (IsWriteCode(gCurCmd))
        cut.append({waiter_, addressedMeter_, true});
    for (const PostedRequest& posted : gReqCmd.posts_) {
        if (IsWriteCode(posted.code))
            // Without a meter it is for the meter polled next (a post names the selected one).
            cut.append({posted.waiter, posted.meter >= 0 ? posted.meter : gCurMeter, false});
    }
    return cut;
}

// `why` the close came, or nothing for Port Close, follows what became of the writes.
void PollingEngine::tellCutShort(const QVector<CutShortWrite>& cut, const QString& why) {
    QVector<LineMessages::FailedWrite> failed;
    for (const CutShortWrite& write : cut)
        failed.append({s.gMeterNo.value(write.meter), write.sent, {}});
    sayWritesFailed(failed, why);
    for (const CutShortWrite& write : cut)
        emit writeCutShort(write.waiter, write.meter, write.sent);
}

void PollingEngine::say(const QString& text, int station) {
    messages_.tell(text, station);
    emit statusMessage(messages_.text());
}

void PollingEngine::sayWritesFailed(const QVector<LineMessages::FailedWrite>& failed, const QString& why) {
    messages_.writesFailed(failed);
    say(why);
}

// The device is gone or refuses writes: nothing more can go on the line. The window goes offline and
// says so, and what became of the writes under way and waiting; Port Open may be tried again. The
// writes come first: a panel too narrow for the whole text still shows them. The port is named beside
// the message.
void PollingEngine::portFailed(const QString& description) {
    const QVector<CutShortWrite> cut = cutShortWrites();
    ClosePort();
    emit onlineStateChanged(false);
    tellCutShort(cut, QStringLiteral("The port failed and was closed: %1").arg(description));
}

// ---- Meter selection ----------------------------------------------------------------------------

void PollingEngine::sprdStatus_Click(int /*col*/, int row) {
    if (row < 1 || !gMeterPicked || row - 1 >= gMeterOnline.size() || !gMeterOnline[row - 1])
        return;
    s.gSelMeter = row - 1;
    s.gStation = s.gMeterNo.value(s.gSelMeter);
    emit selectedStationChanged(s.gStation);
    keepStoreFor(s.gStation);
    post(PlainRequest(ReqReadParams, s.gSelMeter));
    emit trendReset();
}

// ---- Send tick ----------------------------------------------------------------------------------

void PollingEngine::takePostedRequest() {
    // The connection pass runs to its end, and a write (every block of it) is not cut short by a
    // post: it ends confirmed or given up.
    if (gCurCmd == ReqCheckMeter || IsWriteCode(gCurCmd))
        return;
    if (gReqCmd.isEmpty())
        return;
    const PostedRequest posted = gReqCmd.take();
    startChain(posted.code);
    writes_ = posted.writes;
    waiter_ = posted.waiter;
    failCount_ = 0;
    if (!AddressesPolledMeter(posted.code))
        targetMeter_ = posted.meter >= 0 ? posted.meter : s.gSelMeter;
    else if (posted.meter >= 0)
        gNextMeter = posted.meter;
}

void PollingEngine::tmrSend_Timer() {
    tmrSend.stop();
    if (gCommStopped) {
        completeClose();
        return;
    }
    takePostedRequest();
    if (gNextMeter > -1) {
        gCurMeter = gNextMeter;
        gNextMeter = -1;
    }
    if (gCurMeter < 0 || gCurMeter > s.gMeterLast)
        gCurMeter = 0;
    // Set values are read for a dialog alone: once it has gone, the read is not sent, nor repeated.
    if (IsSetPointRead(gCurCmd) && !s.isWaiting(waiter_)) {
        failCount_ = 0;
        returnToMonitoring(qMax(0, FindOnlineMeter(0)));
    }
    emit sendLampLit();
    sendCurrentRequest();
}

const Protocol* PollingEngine::protocolInUse() {
    if (!protocol_ || protocol_->name() != s.commSettings.protocol)
        protocol_ = ProtocolOf(s);
    return protocol_;
}

void PollingEngine::sendCurrentRequest() {
    // A code of the selected meter, its whole chain and its retries go to the meter it was posted for,
    // whatever has been selected since.
    addressedMeter_ = AddressesPolledMeter(gCurCmd) ? gCurMeter : targetMeter_;
    const int station = s.gMeterNo.value(addressedMeter_);

    const Protocol* protocol = protocolInUse();
    plan_ = protocol ? PlanRequest(chain_, *protocol, writes_, autoTuningLit_ ? 0 : 4, part_) : RequestPlan();
    // Sending discards the input; the reply cannot have begun before now.
    const qint64 sentAtMs = nowMs();
    arrivals_.clear();
    const QString refused =
        plan_.kind != RequestPlan::Nothing ? sender_.sendRequest(*protocol, station, plan_)
        : !plan_.refusal.isEmpty()
            ? plan_.refusal
            : QStringLiteral("request %1 has no frame under %2").arg(gCurCmd).arg(s.commSettings.protocol);

    if (!refused.isEmpty()) {
        // Nothing went on the line: drop the request, say why, and go on. A meter that cannot even be
        // asked whether it answers counts as one that does not.
        tmrRecvErr.stop();
        emit requestRefused(refused);
        if (gCurCmd == ReqCheckMeter) {
            connectionPassStep(false);
        } else {
            say(QStringLiteral("Request refused: %1").arg(refused));
            returnToMonitoring(gCurMeter);
        }
        tmrSend.start();
        return;
    }

    // A write to the store's meter makes the store not current, whatever comes of it: until a read
    // after it completes, the store may not hold what the meter does.
    if (plan_.kind == RequestPlan::Write && station == s.storeStation) {
        s.storeComplete = false;
        emit storeWritten();
    }
    // The meter's decimals follow its input settings: once they are written, the row's are stale.
    if (WritesInputSettings(plan_))
        emit inputSettingsWritten(addressedMeter_);
    if (gCurCmd == ReqReadParams)
        paramReadStart_ = ++s.storeReadsStarted;

    const int timeoutMs = ReplyTimeoutMs(line_, *protocol, plan_);
    collector_.start(
        ExpectedReplyTo(station, plan_),
        [protocol](const ExpectedReply& a, const ExpectedReply& b) { return protocol->repliesAlike(a, b); },
        TryTiming{sentAtMs, protocol->requestBytes(plan_), line_}, timeoutMs);
    awaitingReply_ = s.gComm && s.gComm->isOpen();
    timeoutDue_ = false;
    if (awaitingReply_) {
        tmrRecvErr.setInterval(timeoutMs);
        tmrRecvErr.start();
    }
}

// ---- Receive event ------------------------------------------------------------------------------

void PollingEngine::MSComm1_OnComm() {
    SerialPort* port = s.gComm;
    if (!port)
        return;
    if (!port->isOpen()) {
        port->discardInput();
        return;
    }
    // What is waiting now has arrived by now: the times place a reply against the request it answers.
    arrivals_.append(ArrivalMark{port->inBufferCount(), nowMs()});
    // The input is read when the wait is over; more bytes arriving meanwhile are read with it.
    if (tmrRecvWait.isActive())
        return;
    emit recvLampLit();
    tmrRecvWait.start();
}

void PollingEngine::ReceiveWaitOver() {
    tmrRecvWait.stop();
    SerialPort* port = s.gComm;
    if (!port || !port->isOpen())
        return;
    const QByteArray input = port->readAll();
    collector_.arrived(arrivals_, nowMs());
    arrivals_.clear();
    emit frameLogged(false, input);
    if (gCommStopped) {
        completeClose();
        return;
    }
    if (!awaitingReply_)
        return;
    const Collected collected = protocol_->collect(collector_, input);
    if (collected.verdict != Verdict::Incomplete) {
        judge(collected);
        return;
    }
    // A time-out that fell due during the wait is taken now, as if the program had slept through it.
    if (timeoutDue_)
        takeTimeout();
}

void PollingEngine::judge(const Collected& collected) {
    stopAwaitingReply();
    switch (collected.verdict) {
    case Verdict::Good: {
        // A read reply must carry every register asked for; one that does not is a bad reply.
        const auto values = protocol_->replyRegisters(plan_, collected.frame);
        if (!values && plan_.kind == RequestPlan::Read) {
            report(MeterOutcome::Ng);
            break;
        }
        failCount_ = 0;
        reportGood(values.value_or(QVector<int>()), collected.frame);
        followUp(values.value_or(QVector<int>()));
        if (gCurCmd > 0)
            tmrSend.start();
        return;
    }
    case Verdict::ChecksumFailure:
        report(MeterOutcome::CheckError);
        break;
    case Verdict::Exception:
    case Verdict::NoOk:
    case Verdict::AsciiOverflow:
        report(MeterOutcome::Ng);
        break;
    case Verdict::PcLinkRefusal:
        report(MeterOutcome::Refused);
        break;
    case Verdict::Incomplete:
        return;
    }
    if (s.gComm)
        s.gComm->discardInput();
    countFailure();
}

void PollingEngine::report(MeterOutcome::Kind kind) {
    MeterOutcome outcome;
    outcome.meter = addressedMeter_;
    outcome.code = gCurCmd;
    outcome.kind = kind;
    emit meterOutcome(outcome);
}

// A good reply is reported before anything follows from it, so that a window told of a complete
// read finds its values already kept.
void PollingEngine::reportGood(const QVector<int>& values, const QByteArray& frame) {
    MeterOutcome outcome;
    outcome.meter = addressedMeter_;
    outcome.code = gCurCmd;
    outcome.kind = MeterOutcome::Good;
    if (plan_.kind == RequestPlan::Read) {
        outcome.registers = plan_.registers;
        outcome.start = plan_.start();
    }
    outcome.alsoMonitorValues = gCurCmd == ReqReadParams && protocol_->parameterReadCarriesMonitorValues();
    outcome.values = values;
    outcome.forStore = IsParameterRead(gCurCmd) && intoStore();
    if (gCurCmd == ReqCheckMeter) {
        outcome.identified = true;
        outcome.identity = protocol_->identity(frame);
    }
    emit meterOutcome(outcome);
}

// Bad replies and time-outs alike: after the third in a row the meter is treated as not answering.
void PollingEngine::countFailure() {
    if (++failCount_ >= kFailuresBeforeGivingUp) {
        failCount_ = 0;
        timeoutDecision();
    }
    tmrSend.start();
}

// ---- Reply time-out -----------------------------------------------------------------------------

void PollingEngine::tmrRecvErr_Timer() {
    if (tmrRecvWait.isActive()) {
        timeoutDue_ = true;
        return;
    }
    tmrRecvErr.stop();
    if (awaitingReply_)
        takeTimeout();
}

void PollingEngine::takeTimeout() {
    stopAwaitingReply();
    collector_.timedOut();
    report(MeterOutcome::TimeOut);
    countFailure();
}

// ---- Decisions ----------------------------------------------------------------------------------

void PollingEngine::returnToMonitoring(int meter) {
    writes_ = WriteList();
    waiter_ = 0;
    gCurMeter = meter;
    startChain(ReqMonitor);
}

void PollingEngine::startChain(int code) {
    chain_ = code;
    part_ = 0;
    gCurCmd = code;
}

bool PollingEngine::nextFrame() {
    if (part_ + 1 >= ChainLength(chain_, *protocol_, writes_))
        return false;
    gCurCmd = ChainCode(chain_, ++part_);
    return true;
}

// The store is for `station` from now on, and not current until a read of it completes; a change of
// station empties it at once.
void PollingEngine::keepStoreFor(int station) {
    s.storeComplete = false;
    if (station == s.storeStation)
        return;
    s.storeStation = station;
    emit storeEmptied();
}

// A parameter reply of the meter addressed goes into the store only when it is that meter's store (the
// selection may have moved on while the reply was on its way).
bool PollingEngine::intoStore() const {
    return s.gMeterNo.value(addressedMeter_) == s.storeStation;
}

void PollingEngine::followUp(const QVector<int>& values) {
    const int first = qMax(0, FindOnlineMeter(0));
    const int chain = chain_;
    const bool firstFrame = part_ == 0;
    // The next frame of the chain, where the protocol sends it in more than one.
    if (chain != ReqCheckMeter && chain != ReqReadSvMulti && nextFrame())
        return;
    // Written again and confirmed, the registers of a write told as failed hold what was sent.
    if (IsWriteCode(chain) && messages_.writeConfirmed(s.gMeterNo.value(addressedMeter_),
                                                       ChainRegisters(chain, *protocol_, writes_)))
        emit statusMessage(messages_.text());

    switch (chain) {
    case ReqCheckMeter:
        connectionPassStep(true);
        return;
    case ReqMonitor:
        returnToMonitoring(nextAnsweringMeter());
        return;
    case ReqReadParams:
    case ReqReadParamsSvPid:
    case ReqReadParamsAlmRet:
        startChain(NextParameterRead(chain));
        return;
    case ReqReadParamsOutIn:
        if (intoStore()) {
            s.storeComplete = true;
            s.storeReadCompleted = paramReadStart_;
            emit parameterStoreComplete(s.storeStation);
            if (s.isWaiting(waiter_))
                emit parameterMapRefresh(waiter_);
        }
        returnToMonitoring(first);
        return;
    case ReqReadSv:
        if (s.isWaiting(waiter_))
            emit mainSetPointReply(values, addressedMeter_, waiter_);
        returnToMonitoring(first);
        return;
    case ReqReadSvMulti:
        // The input settings may come in a frame of their own, before the set values.
        svInfo_ = KeepSvMultiInfo(plan_.registers, values, firstFrame ? SetPointMeterInfo() : svInfo_);
        if (nextFrame())
            return;
        if (s.isWaiting(waiter_))
            emit multiSetPointReply(ParseSvMultiReply(plan_.registers, values, svInfo_), addressedMeter_,
                                    waiter_);
        returnToMonitoring(first);
        return;
    case ReqToggleAt:
    case ReqWriteSv:
    case ReqWriteAt:
    case ReqWriteSvMulti:
        // Set values and auto-tuning return straight to monitoring, from the same meter.
        returnToMonitoring(gCurMeter);
        return;
    default:
        break;
    }
    // Every other write is followed by a fresh read of the selected meter's parameters, for the same
    // waiting window.
    writes_ = WriteList();
    startChain(ReqReadParams);
}

void PollingEngine::connectionPassStep(bool answered) {
    const int station = s.gMeterNo.value(gCurMeter);
    if (answered) {
        if (s.gStation == 0) {
            s.gSelMeter = gCurMeter;
            s.gStation = station;
            gMeterPicked = true;
            emit selectedStationChanged(station);
        }
        gMeterOnline[gCurMeter] = true;
    } else {
        say(CommunicationErrorText(station), station);
        gMeterOnline[gCurMeter] = false;
    }
    gCurMeter = NextMeterIndex();
    if (gCurMeter != 0) {
        startChain(ReqCheckMeter);
        return;
    }

    if (FindOnlineMeter(0) < 0) {
        // The send tick that follows finds the port stopped and completes the offline state.
        ClosePort();
        return;
    }
    say(QString());
    emit onlineStateChanged(true);
    keepStoreFor(s.gStation);
    targetMeter_ = s.gSelMeter;
    gCurMeter = qMax(0, FindOnlineMeter(0));
    startChain(ReqReadParams);
}

void PollingEngine::timeoutDecision() {
    if (gCurCmd == ReqCheckMeter) {
        connectionPassStep(false);
        return;
    }
    if (chain_ == ReqMonitor) {
        // The cycle goes on with the next answering meter; the silent one is asked again next round.
        returnToMonitoring(nextAnsweringMeter());
        return;
    }
    giveUp();
}

// A request (and the rest of its chain) whose meter did not answer is dropped, never repeated or
// delivered later: its window and the status bar are told, and monitoring goes on with the next
// answering meter, so that one silent meter holds up no other.
void PollingEngine::giveUp() {
    const bool write = IsWriteCode(gCurCmd);
    const int meter = addressedMeter_;
    const int station = s.gMeterNo.value(meter);
    const int waiter = waiter_;
    if (write)
        sayWritesFailed({{station, true, ChainRegisters(chain_, *protocol_, writes_)}});
    else
        say(CommunicationErrorText(station), station);
    returnToMonitoring(nextAnsweringMeter());
    emit requestGivenUp(waiter, meter, write);
}

} // namespace kq
