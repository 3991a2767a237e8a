#pragma once

#include "monitor/link/kq_state.h"

#include <QString>
#include <QStringList>

namespace kq {

// The baud rates the Port Setting dialog offers, in its order; no other is used.
inline const QStringList kBaudRates = {QStringLiteral("19200"), QStringLiteral("14400"),
                                       QStringLiteral("9600"),  QStringLiteral("4800"),
                                       QStringLiteral("2400"),  QStringLiteral("1200")};

// The seven port settings of Comm.CFG, in the order of its lines: port, baud, parity, data bits, stop
// bits, protocol, RTS switching. A dialog holds them apart from the state until they have been saved.
struct CommSettings {
    QString port = QStringLiteral("COM1");
    QString baud = QStringLiteral("9600");
    QString parity = QStringLiteral("N");
    QString dataBits = QStringLiteral("8");
    QString stopBits = QStringLiteral("1");
    QString protocol = kProtocolPcLinkStd;
    QString rts = QStringLiteral("OFF");

    // From the seven lines of the file, in their order.
    static CommSettings fromLines(const QStringList& lines) {
        return {lines.value(0), lines.value(1), lines.value(2), lines.value(3),
                lines.value(4), lines.value(5), lines.value(6)};
    }

    static CommSettings of(const KqState& state) {
        return {state.gCommPort,     state.gCommBaud, state.gCommParity, state.gCommDataBits,
                state.gCommStopBits, state.gProtocol, state.gRtsControl};
    }

    // Puts the settings in use.
    void applyTo(KqState& state) const {
        state.gCommPort = port;
        state.gCommBaud = baud;
        state.gCommParity = parity;
        state.gCommDataBits = dataBits;
        state.gCommStopBits = stopBits;
        state.gProtocol = protocol;
        state.gRtsControl = rts;
    }

    QStringList lines() const { return {port, baud, parity, dataBits, stopBits, protocol, rts}; }

    bool operator==(const CommSettings& o) const { return lines() == o.lines(); }
    bool operator!=(const CommSettings& o) const { return !(*this == o); }
};

} // namespace kq
