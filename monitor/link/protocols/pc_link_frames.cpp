/*
 * Builds PC-LINK request frames as text. Each builder checks its inputs first and, on the first
 * one that fails, returns a refused frame with the reason. A good request is the station's two
 * digits, a three-letter command, a comma and a two-digit count, then a comma and four digits for
 * each register. A write adds a comma and four hex characters after each register. The framing row
 * then wraps these fields.
 */
#include "monitor/link/protocols/pc_link_frames.h"

#include "monitor/link/hex_text.h"

namespace kq {

namespace {

// Only right for 0..9; the checks before each builder keep every value passed here in that range,
// e.g. station 42 gives '4' then '2'.
char Digit(int value) {
    return char('0' + value);
}

QString CheckStation(int station) {
    if (station < 1 || station > 99)
        return QStringLiteral("station %1 is outside 1..99").arg(station);
    return QString();
}

// Checking the count against the listed size keeps the builders' loops from indexing past the
// lists.
QString CheckCount(int count, qsizetype available) {
    if (count < 1 || count > 99)
        return QStringLiteral("register count %1 is outside 1..99").arg(count);
    if (count > available)
        return QStringLiteral("register count %1 exceeds the %2 listed").arg(count).arg(available);
    return QString();
}

QString CheckRegister(int reg) {
    if (reg < 0 || reg > 9999)
        return QStringLiteral("register %1 does not fit four digits").arg(reg);
    return QString();
}

// Station and command; the caller appends the fields.
QByteArray Header(int station, const char* command) {
    QByteArray frame;
    // Room for the largest write: 99 registers of ten characters each (",rrrr,vvvv") plus the
    // header.
    frame.reserve(16 + 10 * 99);
    frame.append(Digit(station / 10));
    frame.append(Digit(station % 10));
    frame.append(command);
    return frame;
}

void AppendCount(QByteArray& frame, int count) {
    frame.append(',');
    frame.append(Digit(count / 10));
    frame.append(Digit(count % 10));
}

// Digits from thousands down to units, e.g. register 305 becomes ",0305".
void AppendRegister(QByteArray& frame, int reg) {
    frame.append(',');
    frame.append(Digit(reg / 1000));
    frame.append(Digit((reg % 1000) / 100));
    frame.append(Digit((reg % 100) / 10));
    frame.append(Digit(reg % 10));
}

} // namespace

Frame BuildPcLinkReadRandom(int station, int count, const RegisterList& registers, const Framing& framing) {
    QString error = CheckStation(station);
    if (error.isEmpty())
        error = CheckCount(count, registers.size());
    // Only the first `count` registers are checked, and the loop stops at the first error it
    // meets.
    for (int k = 0; error.isEmpty() && k < count; ++k)
        error = CheckRegister(registers[k]);
    if (!error.isEmpty())
        return Frame::refused(error);

    QByteArray frame = Header(station, "DRR");
    AppendCount(frame, count);
    for (int k = 0; k < count; ++k)
        AppendRegister(frame, registers[k]);
    // The framing row adds its start, end and any check bytes around the fields; an empty error
    // marks the frame as good.
    return Frame{framing.frame(frame), QString()};
}

Frame BuildPcLinkWriteRandom(int station, int count, const RegisterList& registers, const ValueList& values,
                             const Framing& framing) {
    QString error = CheckStation(station);
    if (error.isEmpty())
        error = CheckCount(count, qMin(registers.size(), values.size()));
    for (int k = 0; error.isEmpty() && k < count; ++k) {
        error = CheckRegister(registers[k]);
        if (error.isEmpty() && (values[k] < kRegisterMin || values[k] > kRegisterMax))
            error = QStringLiteral("value %1 for register %2 does not fit 16 bits")
                        .arg(values[k])
                        .arg(registers[k]);
    }
    if (!error.isEmpty())
        return Frame::refused(error);

    QByteArray frame = Header(station, "DWR");
    AppendCount(frame, count);
    for (int k = 0; k < count; ++k) {
        AppendRegister(frame, registers[k]);
        frame.append(',');
        // The value in hex, kept to at most four characters.
        frame.append(ToHexN(values[k], 4).left(4).toLatin1());
    }
    return Frame{framing.frame(frame), QString()};
}

Frame BuildPcLinkWho(int station, const Framing& framing) {
    const QString error = CheckStation(station);
    if (!error.isEmpty())
        return Frame::refused(error);
    return Frame{framing.frame(Header(station, "WHO")), QString()};
}

} // namespace kq
