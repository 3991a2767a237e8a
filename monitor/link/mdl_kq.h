#pragma once

#include "monitor/link/kq_state.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kq {

// Number of decimal places of a meter's values from its input type, unit and decimal-point setting.
int GetDecimalPlaces(int inputType, int unit, int decimalPoint);

// Uppercase hex text; a negative value first gets 256 (ToHex2) or 65536 (ToHexN) added.
// Texts are padded with "0" to the width and never cut.
QString ToHex2(qint64 value);
QString ToHexN(qint64 value, int width);

// A 16-bit hex value read as two's complement ("FFFF" -> -1), for the reply parsers.
// "A".."F" count 10..15, digits themselves, any other character 0 (lowercase too).
int HexToSigned16(QByteArrayView hex);

// Hands one frame ("SEND" or "RECV") to the state's frame log, when one listens.
void LogCommFrame(KqState& state, QStringView direction, const QByteArray& frame);

// RTS switching around one transmission; does nothing unless the RTS setting is "ON".
// Lowering writes one NUL byte after the frame and has RTS dropped once it has left the line.
void SetRtsForSend(KqState& state, bool raise);

// The send tail of every frame sender: log, set the threshold, and when the port is open start the
// reply time-out, discard waiting input and write the frame with RTS switching around it.
void SendFrame(KqState& state, const QByteArray& frame, int receiveThreshold);

} // namespace kq
