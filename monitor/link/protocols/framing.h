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

// The parts of FieldBytes as a row names them, so that the compiler holds each number to its name.
struct FixedBytes {
    int bytes;
};
struct BytesPerRegister {
    int bytes;
};

// The fields each request kind carries and those of the longest good reply to it, by
// RequestPlan::Kind. Counted in bytes before any hex encoding. A row names what it sets:
//     FieldRule().withRequest(RequestPlan::Read, FixedBytes{3}, BytesPerRegister{5})
// A kind the row does not name is not sent.
class FieldRule {
public:
    constexpr FieldRule withRequest(RequestPlan::Kind kind, FixedBytes fixed,
                                    BytesPerRegister perRegister = {0}) const {
        FieldRule rule = *this;
        rule.request_[kind] = {fixed.bytes, perRegister.bytes};
        return rule;
    }
    constexpr FieldRule withLongestReply(RequestPlan::Kind kind, FixedBytes fixed,
                                         BytesPerRegister perRegister = {0}) const {
        FieldRule rule = *this;
        rule.reply_[kind] = {fixed.bytes, perRegister.bytes};
        return rule;
    }

    constexpr const FieldBytes& request(RequestPlan::Kind kind) const { return request_[kind]; }
    constexpr const FieldBytes& longestReply(RequestPlan::Kind kind) const { return reply_[kind]; }

private:
    FieldBytes request_[4];
    FieldBytes reply_[4];
};

// One protocol's framing: the start byte, the header (station and command or function), the fields,
// the checksum and the end bytes. Every frame length and the end of a frame follow from it. A row
// names each part it sets, from an empty framing (no start or end bytes, no checksum, bytes as they
// are):
//     Framing().withStartByte('\x02').withHeaderBytes(5).withFields(kPcLinkFields).withEndBytes("\r\n")
class Framing {
    // Defined ahead of the setters that call it: clang evaluates a row before it has seen a member
    // template defined further down.
    template <typename T, typename V> constexpr Framing with(T Framing::*member, V value) const {
        Framing framing = *this;
        framing.*member = value;
        return framing;
    }

public:
    constexpr Framing withStartByte(char byte) const { return with(&Framing::start_, byte); }
    constexpr Framing withEndBytes(QByteArrayView bytes) const { return with(&Framing::end_, bytes); }
    constexpr Framing withChecksum(Checksum kind) const { return with(&Framing::checksum_, kind); }
    constexpr Framing withChecksumBytes(int bytes) const { return with(&Framing::checksumBytes_, bytes); }
    constexpr Framing withHeaderBytes(int bytes) const { return with(&Framing::headerBytes_, bytes); }
    // Every byte after the start byte travels as two hex digits.
    constexpr Framing withBytesAsHexDigits() const { return with(&Framing::lineBytesPerByte_, 2); }
    constexpr Framing withFields(const FieldRule& fields) const { return with(&Framing::fields_, fields); }

    // 0: binary frames have none.
    char startByte() const { return start_; }
    // Empty for binary frames, which end at the length they announce.
    QByteArrayView endBytes() const { return end_; }
    Checksum checksum() const { return checksum_; }
    // On the line, just before the end bytes.
    int checksumBytes() const { return checksumBytes_; }

    qsizetype startBytes() const { return start_ ? 1 : 0; }
    // The start byte and the header as they stand on the line: the fields begin there.
    qsizetype fieldsAt() const { return startBytes() + lineBytesPerByte_ * headerBytes_; }
    // The length on the line of a frame whose fields are `fieldBytes` long.
    qsizetype framedBytes(qsizetype fieldBytes) const;
    // The length of a request of that kind, and of the longest good reply to it; 0 for a kind the
    // protocol does not send.
    qsizetype requestBytes(RequestPlan::Kind kind, int count) const;
    qsizetype longestReplyBytes(RequestPlan::Kind kind, int count) const;
    // Where the checksum stands in a frame of `frameSize` bytes.
    qsizetype checksumAt(qsizetype frameSize) const { return frameSize - end_.size() - checksumBytes_; }
    // Whether `byte`, arriving in a frame, closes it: the last of the end bytes.
    bool closesFrame(char byte) const { return !end_.isEmpty() && byte == end_.back(); }
    // Whether the frame so far reaches to the end of the `index`th byte after the start byte.
    bool holdsByte(const QByteArray& frame, qsizetype index) const {
        return frame.size() >= startBytes() + lineBytesPerByte_ * (index + 1);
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

private:
    char start_ = 0;
    QByteArrayView end_;
    Checksum checksum_ = Checksum::None;
    int checksumBytes_ = 0;
    int headerBytes_ = 0;      // station and command (or function), before hex encoding
    int lineBytesPerByte_ = 1; // 2 where every byte travels as two hex digits
    FieldRule fields_;
};

} // namespace kq
