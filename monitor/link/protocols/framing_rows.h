#pragma once

#include "monitor/link/protocols/framing.h"

namespace kq {

// The framing of each protocol in use, one row each; protocol_list.cpp pairs each row with its family
// and its name.

// PC-LINK: STX, station (two digits), command (three letters). A request carries ",NN" and a register
// (",RRRR") or a register and its value (",RRRR,VVVV") each; a reply ",OK" and a value (",VVVV")
// per register read. An identification answer has no fixed length: 56 characters are more than any
// meter sends.
inline constexpr FieldRule kPcLinkFields =
    FieldRule()
        .withRequest(RequestPlan::Identify, FixedBytes{0})
        .withLongestReply(RequestPlan::Identify, FixedBytes{56})
        .withRequest(RequestPlan::Read, FixedBytes{3}, BytesPerRegister{5})
        .withLongestReply(RequestPlan::Read, FixedBytes{3}, BytesPerRegister{5})
        .withRequest(RequestPlan::Write, FixedBytes{3}, BytesPerRegister{10})
        .withLongestReply(RequestPlan::Write, FixedBytes{3});

// MODBUS: station and function. A read asks with start and count and is answered by a byte count and
// the words; a write sends start, count, byte count and words and is answered by start and count.
inline constexpr FieldRule kModbusFields =
    FieldRule()
        .withRequest(RequestPlan::Read, FixedBytes{4})
        .withLongestReply(RequestPlan::Read, FixedBytes{1}, BytesPerRegister{2})
        .withRequest(RequestPlan::Write, FixedBytes{5}, BytesPerRegister{2})
        .withLongestReply(RequestPlan::Write, FixedBytes{4});

inline constexpr Framing kPcLinkStdFraming =
    Framing().withStartByte('\x02').withHeaderBytes(5).withFields(kPcLinkFields).withEndBytes("\r\n");
inline constexpr Framing kPcLinkSumFraming = Framing()
                                                 .withStartByte('\x02')
                                                 .withHeaderBytes(5)
                                                 .withFields(kPcLinkFields)
                                                 .withChecksum(Checksum::PcLinkSum)
                                                 .withChecksumBytes(2)
                                                 .withEndBytes("\r\n");
inline constexpr Framing kModbusAsciiFraming = Framing()
                                                   .withStartByte(':')
                                                   .withHeaderBytes(2)
                                                   .withBytesAsHexDigits()
                                                   .withFields(kModbusFields)
                                                   .withChecksum(Checksum::ModbusLrc)
                                                   .withChecksumBytes(2)
                                                   .withEndBytes("\r\n");
inline constexpr Framing kModbusRtuFraming = Framing()
                                                 .withHeaderBytes(2)
                                                 .withFields(kModbusFields)
                                                 .withChecksum(Checksum::ModbusCrc)
                                                 .withChecksumBytes(2);

} // namespace kq
