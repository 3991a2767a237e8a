#include "tools/metersim/request_scanner.h"

#include "tools/metersim/checksums.h"

namespace kq::sim {

namespace {

constexpr char kStx = '\x02';
constexpr char kCr = '\r';
constexpr char kLf = '\n';

// Longest frame a receiver collects before it gives up waiting for LF.
constexpr qsizetype kMaxDelimitedFrame = 1024;
// Longest RTU frame of the MODBUS serial line.
constexpr qsizetype kMaxRtuFrame = 256;

enum class Candidate { Incomplete, Invalid, Valid };

struct RtuCandidate {
    Candidate state;
    qsizetype length;
};

bool CrcMatches(const QByteArray& buffer, qsizetype from, qsizetype length) {
    const quint16 crc = ModbusCrc(buffer.constData() + from, length - 2);
    return quint8(buffer[from + length - 2]) == (crc & 0xFF) &&
           quint8(buffer[from + length - 1]) == (crc >> 8);
}

// Whether a request frame starts at `from`, and how long it is.
RtuCandidate RtuCandidateAt(const QByteArray& buffer, qsizetype from) {
    const qsizetype available = buffer.size() - from;
    if (available < 1)
        return {Candidate::Incomplete, 0};
    const int station = quint8(buffer[from]);
    if (station < 1 || station > 247)
        return {Candidate::Invalid, 0};
    if (available < 2)
        return {Candidate::Incomplete, 0};
    const int function = quint8(buffer[from + 1]);
    qsizetype length = 0;
    if (function == 3) {
        length = 8;
    } else if (function == 16) {
        if (available < 7)
            return {Candidate::Incomplete, 0};
        length = 9 + quint8(buffer[from + 6]);
    } else {
        // A function the meter does not know: its length is unknown, so take the shortest run that
        // ends in a matching CRC (the meter still answers it, with an exception).
        quint16 crc = kModbusCrcStart;
        const qsizetype limit = qMin(available, kMaxRtuFrame);
        for (qsizetype last = 0; last + 2 < limit; ++last) {
            crc = ModbusCrcUpdate(crc, quint8(buffer[from + last]));
            if (last >= 1 && quint8(buffer[from + last + 1]) == (crc & 0xFF) &&
                quint8(buffer[from + last + 2]) == (crc >> 8))
                return {Candidate::Valid, last + 3};
        }
        return {available >= kMaxRtuFrame ? Candidate::Invalid : Candidate::Incomplete, 0};
    }
    if (available < length)
        return {Candidate::Incomplete, 0};
    return {CrcMatches(buffer, from, length) ? Candidate::Valid : Candidate::Invalid, length};
}

} // namespace

QVector<QByteArray> RequestScanner::take(const QByteArray& bytes) {
    QVector<QByteArray> frames;
    switch (protocol_) {
    case Protocol::PcLinkStd:
    case Protocol::PcLinkSum:
        takeDelimited(bytes, kStx, frames);
        break;
    case Protocol::ModbusAscii:
        takeDelimited(bytes, ':', frames);
        break;
    case Protocol::ModbusRtu:
        buffer_.append(bytes);
        takeRtu(frames);
        break;
    }
    return frames;
}

void RequestScanner::clear() {
    buffer_.clear();
    inDroppedRun_ = false;
}

void RequestScanner::takeDelimited(const QByteArray& bytes, char start, QVector<QByteArray>& frames) {
    for (const char byte : bytes) {
        if (byte == start) {
            // A new start character cuts a frame short: the meter drops what it had.
            if (!buffer_.isEmpty())
                ++rejected_;
            buffer_ = QByteArray(1, byte);
            continue;
        }
        if (buffer_.isEmpty())
            continue;
        buffer_.append(byte);
        if (byte == kLf) {
            if (passesDelimitedChecks(buffer_))
                frames.append(buffer_);
            else
                ++rejected_;
            buffer_.clear();
        } else if (buffer_.size() > kMaxDelimitedFrame) {
            ++rejected_;
            buffer_.clear();
        }
    }
}

bool RequestScanner::passesDelimitedChecks(const QByteArray& frame) const {
    // Start character, CR LF, and the check field in between.
    if (frame.size() < 4 || frame[frame.size() - 2] != kCr)
        return false;
    const QByteArray text = frame.mid(1, frame.size() - 3);
    if (protocol_ == Protocol::PcLinkStd)
        return true;
    if (text.size() < 2)
        return false;
    const QByteArray body = text.left(text.size() - 2);
    if (protocol_ == Protocol::PcLinkSum)
        return text.right(2) == HexByte(PcLinkSum(body));
    // MODBUS ASCII: station, function and the check at least, all hex pairs.
    QByteArray bytes;
    if (text.size() < 6 || !DecodeHex(text, true, bytes))
        return false;
    return ModbusLrc(bytes.left(bytes.size() - 1)) == quint8(bytes.back());
}

void RequestScanner::takeRtu(QVector<QByteArray>& frames) {
    while (!buffer_.isEmpty()) {
        const RtuCandidate first = RtuCandidateAt(buffer_, 0);
        if (first.state == Candidate::Valid) {
            frames.append(buffer_.left(first.length));
            buffer_.remove(0, first.length);
            inDroppedRun_ = false;
            continue;
        }
        if (first.state == Candidate::Invalid) {
            dropRtuBytes(1);
            continue;
        }
        // The front may be the start of a frame still arriving, or junk in front of a complete frame.
        qsizetype next = 1;
        while (next < buffer_.size() && RtuCandidateAt(buffer_, next).state != Candidate::Valid)
            ++next;
        if (next >= buffer_.size())
            return;
        dropRtuBytes(next);
    }
}

void RequestScanner::dropRtuBytes(qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) {
        if (buffer_[i] != '\0' && !inDroppedRun_) {
            inDroppedRun_ = true;
            ++rejected_;
        }
    }
    buffer_.remove(0, count);
}

} // namespace kq::sim
