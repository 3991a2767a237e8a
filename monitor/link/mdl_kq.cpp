/*
 * Shared link helpers: decimal places from a meter's input settings, and hex text in both
 * directions. Also the send path, which logs a frame through the state's frame log and sets the
 * threshold. With the port open, it then starts gRecvTimer, discards waiting input and writes the
 * frame with RTS switching.
 */
#include "monitor/link/mdl_kq.h"

namespace kq {

int GetDecimalPlaces(int inputType, int unit, int decimalPoint) {
    // From input type 30 up, the decimal-point setting is used as is. Below that the unit decides:
    // with unit 0 the listed types have one place; with any other unit only type 20 does.
    if (inputType >= 30)
        return decimalPoint;
    if (unit == 0) {
        switch (inputType) {
        case 2:
        case 3:
        case 4:
        case 5:
        case 9:
        case 11:
        case 20:
        case 21:
            return 1;
        default:
            return 0;
        }
    }
    return inputType == 20 ? 1 : 0;
}

QString ToHex2(qint64 value) {
    if (value < 0)
        value += 256;
    // Example: -1 becomes 255 and gives "FF", 10 is padded to "0A", and 300 stays "12C", three
    // digits.
    return QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

QString ToHexN(qint64 value, int width) {
    if (value < 0)
        value += 65536;
    return QString::number(value, 16).toUpper().rightJustified(width, u'0');
}

namespace {

// "A".."F" count 10..15, digits themselves, anything else 0 (lowercase letters too).
int SignedHexDigit(char16_t c) {
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    return 0;
}

template <typename Text> qint64 HexValue16(const Text& hex) {
    // A first digit of 8 or above marks a negative value: "FFFF" is 65535, minus 65536 gives -1,
    // while "7FFF" stays 32767.
    quint64 value = 0;
    for (auto c : hex)
        value = value * 16 + quint64(SignedHexDigit(char16_t(c)));
    // Unsigned all the way: a text longer than four digits wraps instead of overflowing.
    if (!hex.isEmpty() && SignedHexDigit(char16_t(hex[0])) >= 8)
        value -= 65536;
    return qint64(value);
}

} // namespace

int HexToSigned16(QByteArrayView hex) {
    return int(HexValue16(hex));
}

void LogCommFrame(KqState& state, QStringView direction, const QByteArray& frame) {
    if (state.gFrameLog)
        state.gFrameLog(direction, frame);
}

void SetRtsForSend(KqState& state, bool raise) {
    if (state.commSettings.rts != QLatin1String("ON") || !state.gComm)
        return;
    if (raise) {
        state.gComm->setRts(true);
        return;
    }
    // The NUL byte goes after the frame, so RTS is dropped only once the frame's last byte has
    // left the line.
    state.gComm->write(QByteArray(1, '\0'));
    state.gComm->dropRtsWhenSent();
}

void SendFrame(KqState& state, const QByteArray& frame, int receiveThreshold) {
    LogCommFrame(state, u"SEND", frame);
    SerialPort* port = state.gComm;
    if (!port)
        return;
    port->setRThreshold(receiveThreshold);
    if (!port->isOpen())
        return;
    // When no timer is set, the frame goes out with no time-out running.
    if (state.gRecvTimer)
        state.gRecvTimer->start();
    port->discardInput();
    SetRtsForSend(state, true);
    port->write(frame);
    SetRtsForSend(state, false);
}

} // namespace kq
