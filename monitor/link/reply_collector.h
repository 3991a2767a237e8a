#pragma once

#include <QByteArray>

namespace kq {

// What the reply to the request on the line must look like.
struct ExpectedReply {
    enum Framing { PcLink, ModbusAscii, ModbusRtu };
    Framing framing = PcLink;
    int station = 0;
    // PC-LINK: the command letters and the SUM length; a "DRR" reply carries readCount values.
    QByteArray command;
    int sumLength = 0;
    // MODBUS: the function code; a function 3 reply carries readCount registers.
    int function = 0;
    int readCount = 0;
};

enum class Verdict {
    Incomplete,      // no judged frame yet: keep collecting until the time-out
    Good,            // a matching frame that passed every check
    ChecksumFailure, // SUM, LRC or CRC wrong
    Exception,       // MODBUS exception reply
    NoOk,            // PC-LINK reply without "OK"
    PcLinkRefusal,   // PC-LINK bytes containing "NG", or more than 512 bytes without LF
    AsciiOverflow,   // MODBUS ASCII: more than 512 bytes without LF
};

struct Collected {
    Verdict verdict = Verdict::Incomplete;
    QByteArray frame;
};

// Collects the reply of one request from the bytes of the receive events. Frames from another station,
// with another command or function, or whose length does not fit the request are skipped unjudged.
// MODBUS RTU frames end at the length their function code announces. Once a frame is judged the rest of
// the input is not looked at.
class ReplyCollector {
public:
    static constexpr int kMaxFrameBytes = 512;

    void start(const ExpectedReply& expected);
    Collected feed(const QByteArray& input);

private:
    Collected feedText(const QByteArray& input);
    Collected feedRtu(const QByteArray& input);
    // Whether the frame collected so far (start character included) can still be our reply.
    bool headerMatches() const;
    Collected judgeText() const;
    bool lengthFits() const;

    ExpectedReply expected_;
    QByteArray stationDigits_; // PC-LINK: the station as two digits
    QByteArray frame_;
    bool inFrame_ = false;
    bool foreign_ = false;
};

} // namespace kq
