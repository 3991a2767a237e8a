#pragma once

#include <QString>
#include <QStringList>

namespace kq {

// The seven port settings of Comm.CFG, in the order of its lines: port, baud, parity, data bits, stop
// bits, protocol, RTS switching. A dialog holds them apart from the state until they have been saved.
// Their defaults are the state's at start-up and when Comm.CFG cannot be used.
struct CommSettings {
    QString port = QStringLiteral("COM1");
    QString baud = QStringLiteral("9600");
    QString parity = QStringLiteral("N");
    QString dataBits = QStringLiteral("8");
    QString stopBits = QStringLiteral("1");
    QString protocol = QStringLiteral("PC-LINK STD");
    QString rts = QStringLiteral("OFF");

    // From the seven lines of the file, in their order.
    static CommSettings fromLines(const QStringList& lines) {
        return {lines.value(0), lines.value(1), lines.value(2), lines.value(3),
                lines.value(4), lines.value(5), lines.value(6)};
    }

    QStringList lines() const { return {port, baud, parity, dataBits, stopBits, protocol, rts}; }

    // The line settings as the serial port takes them and the status bar shows them: "9600,N,8,1".
    QString lineSettingsText() const { return baud + u',' + parity + u',' + dataBits + u',' + stopBits; }

    bool operator==(const CommSettings& o) const { return lines() == o.lines(); }
    bool operator!=(const CommSettings& o) const { return !(*this == o); }
};

} // namespace kq
