#include "monitor/link/mdl_kq.h"

#include "monitor/link/protocols/protocol.h"

#include <QVarLengthArray>

#include <array>

namespace kq {

int GetDecimalPlaces(int inputType, int unit, int decimalPoint) {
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
    quint64 value = 0;
    for (auto c : hex)
        value = value * 16 + quint64(SignedHexDigit(char16_t(c)));
    // Unsigned all the way: a text longer than four digits wraps instead of overflowing.
    if (!hex.isEmpty() && SignedHexDigit(char16_t(hex[0])) >= 8)
        value -= 65536;
    return qint64(value);
}

} // namespace

QString HexToSignedDec(QStringView hex) {
    QVarLengthArray<char16_t, 8> chars;
    for (QChar c : hex)
        chars.append(c.unicode());
    return QString::number(HexValue16(chars));
}

int HexToSigned16(QByteArrayView hex) {
    return int(HexValue16(hex));
}

namespace {

// The texts of the Communication Data View's cells, made once. They refer to static storage, so
// copying one into a cell costs no reference counting: a busy line logs hundreds of cells a second.
struct CommByteTexts {
    char16_t storage[2][256][4] = {};
    std::array<QString, 256> hex;
    std::array<QString, 256> chars;

    CommByteTexts() {
        static const char* const controlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                                     "BS",  "TAB", "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                                     "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                                     "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
        for (int b = 0; b < 256; ++b) {
            const QString hexText = ToHex2(b);
            QString charText;
            if (b < 32)
                charText = QString::fromLatin1(controlNames[b]);
            else if (b == 127)
                charText = QStringLiteral("DEL");
            else if (b < 128)
                charText = QString(QChar(b));
            else
                // A byte above 127 is half of a Korean character at best: show its value instead.
                charText = hexText;
            hex[size_t(b)] = Keep(0, b, hexText);
            chars[size_t(b)] = Keep(1, b, charText);
        }
    }

    QString Keep(int table, int b, const QString& text) {
        char16_t* slot = storage[table][b];
        const qsizetype length = qMin<qsizetype>(text.size(), 3);
        for (qsizetype i = 0; i < length; ++i)
            slot[i] = text[i].unicode();
        return QString::fromRawData(reinterpret_cast<const QChar*>(slot), length);
    }
};

} // namespace

const QString& CommByteText(quint8 byte, bool hex) {
    static const CommByteTexts texts;
    return hex ? texts.hex[byte] : texts.chars[byte];
}

void LogCommFrame(KqState& state, QStringView direction, const QByteArray& frame) {
    GridData* grid = state.gCommLogGrid;
    if (!grid)
        return;
    // The grid's row count is the number of frames shown; at the cap the oldest row makes room.
    if (grid->maxRows() >= kCommLogMaxRows) {
        grid->setMaxRows(kCommLogMaxRows);
        grid->deleteRows(1, 1);
    } else
        grid->setMaxRows(grid->maxRows() + 1);
    const int row = grid->maxRows();

    const Protocol* protocol = ProtocolOf(state);
    const bool hex = protocol && protocol->logsBytesAsHex();
    const int shown = int(qMin<qsizetype>(frame.size(), kCommLogByteColumns));
    QVector<QString> texts;
    texts.reserve(shown + 1);
    texts.append(direction.toString());
    for (int i = 0; i < shown; ++i)
        texts.append(CommByteText(quint8(frame[i]), hex));
    grid->setRowTexts(row, 0, std::move(texts));
    grid->setActiveCell(row, 0);
}

void SetRtsForSend(KqState& state, bool raise) {
    if (state.gRtsControl != QLatin1String("ON") || !state.gComm)
        return;
    if (raise) {
        state.gComm->setRts(true);
        return;
    }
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
    if (state.gRecvTimer)
        state.gRecvTimer->start();
    port->discardInput();
    SetRtsForSend(state, true);
    port->write(frame);
    SetRtsForSend(state, false);
}

} // namespace kq
