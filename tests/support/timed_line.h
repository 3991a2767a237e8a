#pragma once

#include "common/clock.h"
#include "monitor/link/polling_engine.h"
#include "tests/support/fake_serial_port.h"

#include <QVector>

#include <algorithm>
#include <functional>
#include <optional>

// The engine on the in-memory port as on a serial line at its baud rate, event by event on a manual
// clock: each request and reply takes its time on the line, the meter answers after as long as
// `answerAfter` says (or never: the request or the reply is lost), several replies may be on their
// way at once, and the send tick, the receive wait and the reply time-out fire when they fall due.
class TimedLine {
public:
    // How long after a request has crossed the line the meter's reply begins; nothing: it is lost.
    using AnswerAfter = std::function<std::optional<qint64>(const QByteArray& request)>;
    // What the meter answers to a request it got.
    using Meter = std::function<QByteArray(const QByteArray& request)>;

    TimedLine(kq::PollingEngine& engine, kq::FakeSerialPort& port, kq::ManualClock& clock, Meter meter,
              const kq::LineSettings& line = kq::LineSettings())
        : engine_(engine), port_(port), clock_(clock), meter_(std::move(meter)), line_(line) {
        engine_.setClock(&clock_);
        port_.setPeer([this](const QByteArray& request) {
            if (request != QByteArray(1, '\0'))
                written(request);
            return QByteArray();
        });
    }

    void setAnswerAfter(AnswerAfter answerAfter) { answerAfter_ = std::move(answerAfter); }
    // The bytes arrive in bursts of this many ms, as a USB adapter hands them over (0: byte by byte).
    void setBurstMs(qint64 burstMs) { burstMs_ = burstMs; }

    qint64 now() const { return clock_.steadyMs(); }

    // Runs the engine's events until `ms` from now, or until it stops.
    void runFor(qint64 ms) {
        const qint64 until = now() + ms;
        for (;;) {
            noteTimers();
            const qint64 next = nextEventAt();
            if (next < 0 || next > until)
                break;
            fireAt(next);
        }
        if (now() < until)
            clock_.advanceMs(until - now());
    }

private:
    struct Arrival {
        qint64 atMs = 0;
        QByteArray bytes;
    };

    void written(const QByteArray& request) {
        const qint64 sentAt = now();
        const std::optional<qint64> after = answerAfter_ ? answerAfter_(request) : std::optional<qint64>(0);
        if (!after)
            return;
        const QByteArray reply = meter_(request);
        if (reply.isEmpty())
            return;
        const qint64 begins = sentAt + kq::TransmissionMs(line_, request.size()) + *after;
        const qint64 ends = begins + kq::TransmissionMs(line_, reply.size());
        if (burstMs_ <= 0) {
            schedule({ends, reply});
            return;
        }
        // Each burst hands over what has arrived since the one before.
        qsizetype given = 0;
        for (qint64 at = (begins / burstMs_ + 1) * burstMs_; given < reply.size(); at += burstMs_) {
            const qsizetype arrived =
                at >= ends ? reply.size()
                           : qsizetype(reply.size() * (at - begins) / qMax<qint64>(1, ends - begins));
            if (arrived > given)
                schedule({at, reply.mid(given, arrived - given)});
            given = arrived;
        }
    }

    void schedule(const Arrival& arrival) {
        arrivals_.append(arrival);
        std::stable_sort(arrivals_.begin(), arrivals_.end(),
                         [](const Arrival& a, const Arrival& b) { return a.atMs < b.atMs; });
    }

    // A timer that was started since the last look falls due its interval from now.
    void noteTimers() {
        note(engine_.tmrSend, sendDue_);
        note(engine_.tmrRecvWait, waitDue_);
        note(engine_.tmrRecvErr, timeoutDue_);
    }
    void note(const QTimer& timer, std::optional<qint64>& due) {
        if (!timer.isActive())
            due.reset();
        else if (!due)
            due = now() + timer.interval();
    }

    qint64 nextEventAt() const {
        qint64 next = -1;
        const auto consider = [&next](qint64 at) { next = next < 0 ? at : qMin(next, at); };
        if (!arrivals_.isEmpty())
            consider(arrivals_.first().atMs);
        for (const std::optional<qint64>& due : {sendDue_, waitDue_, timeoutDue_}) {
            if (due)
                consider(*due);
        }
        return next;
    }

    void fireAt(qint64 at) {
        clock_.advanceMs(qMax<qint64>(0, at - now()));
        if (!arrivals_.isEmpty() && arrivals_.first().atMs <= at) {
            port_.inject(arrivals_.takeFirst().bytes);
            return;
        }
        if (waitDue_ && *waitDue_ <= at) {
            waitDue_.reset();
            engine_.ReceiveWaitOver();
            return;
        }
        if (timeoutDue_ && *timeoutDue_ <= at) {
            timeoutDue_.reset();
            engine_.tmrRecvErr_Timer();
            return;
        }
        sendDue_.reset();
        // Sending starts the reply time-out afresh.
        timeoutDue_.reset();
        engine_.tmrSend_Timer();
    }

    kq::PollingEngine& engine_;
    kq::FakeSerialPort& port_;
    kq::ManualClock& clock_;
    Meter meter_;
    kq::LineSettings line_;
    AnswerAfter answerAfter_;
    qint64 burstMs_ = 0;
    QVector<Arrival> arrivals_;
    std::optional<qint64> sendDue_;
    std::optional<qint64> waitDue_;
    std::optional<qint64> timeoutDue_;
};
