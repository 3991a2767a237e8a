#pragma once

#include "monitor/link/request_plan.h"

#include <QByteArray>
#include <QByteArrayView>

namespace kq {

// What closes the bytes a frame carries: nothing, the PC-LINK SUM (two hex digits of the byte sum),
// the MODBUS LRC (two hex digits) or the MODBUS CRC (two bytes, low first).
enum class Checksum { None, PcLinkSum, ModbusLrc, ModbusCrc };

// The field bytes of a request or reply of one kind: a fixed part and a part per register.
struct FieldBytes {
    int fixed = -1; // -1: the protocol does not send that kind
    int perRegister = 0;
};

// The fields each request kind carries and those of the longest good reply to it, by
// RequestPlan::Kind. Counted in bytes before any hex encoding.
struct FieldRule {
    FieldBytes request[4];
    FieldBytes reply[4];
};

// One protocol's framing: the start byte, the header (station and command or function), the fields,
// the checksum and the end bytes. Every frame length and the end of a frame follow from it.
struct Framing {
    char start = 0;     // 0: binary frames have none
    QByteArrayView end; // empty for binary frames, which end at the length they announce
    Checksum checksum = Checksum::None;
    int checksumBytes = 0;    // on the line, just before the end bytes
    int headerBytes = 0;      // station and command (or function), before hex encoding
    int lineBytesPerByte = 1; // 2 where every byte travels as two hex digits
    FieldRule fields;

    qsizetype startBytes() const { return start ? 1 : 0; }
    // The start byte and the header as they stand on the line: the fields begin there.
    qsizetype fieldsAt() const { return startBytes() + lineBytesPerByte * headerBytes; }
    // The length on the line of a frame whose fields are `fieldBytes` long.
    qsizetype framedBytes(qsizetype fieldBytes) const;
    // The length of a request of that kind, and of the longest good reply to it; 0 for a kind the
    // protocol does not send.
    qsizetype requestBytes(RequestPlan::Kind kind, int count) const;
    qsizetype longestReplyBytes(RequestPlan::Kind kind, int count) const;
    // Where the checksum stands in a frame of `frameSize` bytes.
    qsizetype checksumAt(qsizetype frameSize) const { return frameSize - end.size() - checksumBytes; }
    // Whether `byte`, arriving in a frame, closes it: the last of the end bytes.
    bool closesFrame(char byte) const { return !end.isEmpty() && byte == end.back(); }
    // Whether the frame so far reaches to the end of the `index`th byte after the start byte.
    bool holdsByte(const QByteArray& frame, qsizetype index) const {
        return frame.size() >= startBytes() + lineBytesPerByte * (index + 1);
    }
    // The value of the `index`th byte after the start byte (decoded from hex where bytes travel as
    // digits); -1 when the frame does not hold it or it is not hex.
    int byteAt(const QByteArray& frame, qsizetype index) const;

    // The frame of `content` (header and fields): start byte, content (as hex digits where bytes
    // travel so), checksum and end bytes.
    QByteArray frame(const QByteArray& content) const;
    // Writes the checksum into a frame that has room for it; a frame too short is left as it is.
    void seal(QByteArray& frame) const;
    // Whether the frame carries the checksum computed over it (always, without a checksum).
    bool checksumPasses(const QByteArray& frame) const;
};

} // namespace kq
