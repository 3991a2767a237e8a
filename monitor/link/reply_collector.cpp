/*
 * Collects the bytes of one request's reply, which arrive over several receive events, and gives a
 * verdict once a frame can be judged. start must come before the first feed of each request,
 * because frame_, inFrame_ and foreign_ carry over from one feed call to the next. PC-LINK and
 * MODBUS ASCII are collected as text: each start character begins a new frame, and the frame is
 * judged when its LF arrives. MODBUS RTU is collected as a byte stream: bytes are dropped until
 * the station and function line up, and the frame is cut at the length the function announces.
 * Every result is Incomplete until a verdict is reached.
 */
#include "monitor/link/reply_collector.h"

#include "monitor/link/frame.h"
#include "monitor/link/mdl_modbus.h"
#include "monitor/link/mdl_pclink.h"

namespace kq {

namespace {

constexpr char kStx = 2;
constexpr char kLf = 10;

} // namespace

void ReplyCollector::start(const ExpectedReply& expected) {
    expected_ = expected;
    // Pads the station to at least two digits, so station 5 becomes "05" and matches the two
    // station characters of a PC-LINK reply.
    stationDigits_ = QByteArray::number(expected.station).rightJustified(2, '0');
    // Drops any partial frame left from the previous request, so it is never judged against the
    // new expectation.
    frame_.clear();
    inFrame_ = false;
    foreign_ = false;
}

Collected ReplyCollector::feed(const QByteArray& input) {
    return expected_.framing == ExpectedReply::ModbusRtu ? feedRtu(input) : feedText(input);
}

// Checks only the bytes collected so far, so a header that is still growing passes. For example,
// with station 1 and command "DRR", the bytes STX "01D" already match. feedText calls this only
// while the frame has at most six bytes.
bool ReplyCollector::headerMatches() const {
    const qsizetype size = frame_.size();
    if (expected_.framing == ExpectedReply::PcLink) {
        for (qsizetype i = 1; i < size && i <= 2; ++i) {
            if (frame_[i] != stationDigits_[i - 1])
                return false;
        }
        for (qsizetype i = 3; i < size && i <= 5; ++i) {
            if (frame_[i] != expected_.command[i - 3])
                return false;
        }
        return true;
    }
    // For MODBUS ASCII, HexPairAt at position 1 is compared with the station, and the pair at
    // position 3 with the function. Each check waits until its pair has fully arrived.
    if (size >= 3 && HexPairAt(frame_, 1, true) != expected_.station)
        return false;
    if (size >= 5) {
        const int function = HexPairAt(frame_, 3, true);
        // An exception reply sets the function's high bit; for example, function 3 comes back as
        // 0x83.
        return function == expected_.function || function == (expected_.function | 0x80);
    }
    return true;
}

// For PC-LINK with sumLength 2, bare is 13: a DWR reply must be exactly 13 bytes, and a DRR reply
// of 3 values must be 28 bytes. For MODBUS function 3 with readCount 2, the byte count must be 4
// and the frame 19 characters: 11 framing characters plus 8 data digits.
bool ReplyCollector::lengthFits() const {
    const qsizetype size = frame_.size();
    if (expected_.framing == ExpectedReply::PcLink) {
        // STX, station, command, ",OK" and CR LF, plus the values and the SUM.
        const int bare = 11 + expected_.sumLength;
        if (expected_.command == "DRR")
            return size == bare + 5 * expected_.readCount;
        if (expected_.command == "DWR")
            return size == bare;
        return size >= bare;
    }
    if (expected_.function == 3) {
        const int count = HexPairAt(frame_, 5, true);
        return count == 2 * expected_.readCount && size == 11 + 2 * count;
    }
    // Function 16 echoes start and count: ":", 12 digits, LRC, CR LF.
    return size == 17;
}

// Checks the checksum first, then OK or the exception bit, and the length last. Because the length
// is checked last, a short exception reply is still reported as an Exception. A frame of the wrong
// length gives Incomplete with no frame, so collecting goes on until the time-out.
Collected ReplyCollector::judgeText() const {
    if (expected_.framing == ExpectedReply::PcLink) {
        if (!CheckPcLinkSum(frame_, expected_.sumLength))
            return {Verdict::ChecksumFailure, frame_};
        if (!frame_.contains("OK"))
            return {Verdict::NoOk, frame_};
    } else {
        if (!CheckModbusLrc(frame_))
            return {Verdict::ChecksumFailure, frame_};
        if (HexPairAt(frame_, 3, true) >= 0x80)
            return {Verdict::Exception, frame_};
    }
    if (!lengthFits())
        return {Verdict::Incomplete, QByteArray()};
    return {Verdict::Good, frame_};
}

// Each start character throws away the frame collected so far, even in the middle of a frame.
// Bytes before the first start character are ignored.
Collected ReplyCollector::feedText(const QByteArray& input) {
    const bool pcLink = expected_.framing == ExpectedReply::PcLink;
    const char startChar = pcLink ? kStx : ':';
    for (char byte : input) {
        if (byte == startChar) {
            frame_ = QByteArray(1, byte);
            inFrame_ = true;
            foreign_ = false;
            continue;
        }
        // Bytes before a start character belong to no frame of ours.
        if (!inFrame_)
            continue;
        frame_.append(byte);
        // The header is settled after six bytes; later bytes cannot change the verdict on it.
        if (!foreign_ && frame_.size() <= 6 && !headerMatches())
            foreign_ = true;

        if (byte == kLf) {
            inFrame_ = false;
            // A frame from another station or for another command is dropped at its LF without a
            // verdict, and collecting waits for the next start character.
            if (foreign_)
                continue;
            const Collected judged = judgeText();
            // Incomplete here means the length did not fit, so the frame is dropped and the next
            // one is awaited.
            if (judged.verdict != Verdict::Incomplete)
                return judged;
            continue;
        }
        // A foreign frame that grows past kMaxFrameBytes without an LF stops being collected. It
        // gives no verdict, and the next start character begins a new frame.
        if (foreign_) {
            if (frame_.size() > kMaxFrameBytes)
                inFrame_ = false;
            continue;
        }
        if (frame_.size() > kMaxFrameBytes)
            return {pcLink ? Verdict::PcLinkRefusal : Verdict::AsciiOverflow, frame_};
        // Only the newest byte can complete an "NG".
        if (pcLink && byte == 'G' && frame_.size() >= 2 && frame_[frame_.size() - 2] == 'N')
            return {Verdict::PcLinkRefusal, frame_};
    }
    // All of the input was used up without a verdict. frame_ keeps the partial frame for the next
    // feed.
    return {};
}

// Keeps the unmatched bytes in frame_ across calls and drops them one at a time until station,
// function and byte count line up.
Collected ReplyCollector::feedRtu(const QByteArray& input) {
    frame_.append(input);
    const int function = expected_.function;
    while (!frame_.isEmpty()) {
        // Skip to a byte that can start our reply: our station, then our function (or its exception).
        if (quint8(frame_[0]) != expected_.station) {
            frame_.remove(0, 1);
            continue;
        }
        if (frame_.size() < 2)
            return {};
        const int answered = quint8(frame_[1]);
        if (answered != function && answered != (function | 0x80)) {
            frame_.remove(0, 1);
            continue;
        }
        // The lengths are: an exception reply is 5 bytes (station, function, code and a 2-byte
        // CRC); a function 3 reply is 5 bytes plus its byte count, so readCount 2 gives 9; any
        // other function is 8 bytes.
        qsizetype length = 8; // function 16 echoes start and count
        if (answered & 0x80) {
            length = 5;
        } else if (function == 3) {
            if (frame_.size() < 3)
                return {};
            if (quint8(frame_[2]) != 2 * expected_.readCount) {
                frame_.remove(0, 1);
                continue;
            }
            length = 5 + quint8(frame_[2]);
        }
        if (frame_.size() < length)
            return {};
        const QByteArray candidate = frame_.left(length);
        // A CRC failure is returned at once; the collector does not slide on to look for a later
        // frame.
        if (!CheckModbusCrc(candidate))
            return {Verdict::ChecksumFailure, candidate};
        return {(answered & 0x80) ? Verdict::Exception : Verdict::Good, candidate};
    }
    return {};
}

} // namespace kq
