#pragma once

#include "common/grid_data.h"
#include "monitor/link/fake_serial_port.h"
#include "monitor/link/kq_state.h"
#include "monitor/link/mdl_kq.h"

#include <QTimer>

// Shared state wired to an in-memory port, a reply time-out timer and a Communication Data View.
struct LinkFixture {
    kq::FakeSerialPort port;
    QTimer recvTimer;
    kq::GridData commLog{0, kq::kCommLogByteColumns};
    kq::KqState state;

    explicit LinkFixture(const QString& protocol = kq::kProtocolPcLinkStd, bool open = true) {
        recvTimer.setSingleShot(true);
        recvTimer.setInterval(1000);
        state.gComm = &port;
        state.gRecvTimer = &recvTimer;
        state.gCommLogGrid = &commLog;
        state.setProtocol(protocol);
        if (open)
            port.open();
        port.clearLog();
    }

    // The cells of one Communication Data View row, direction first.
    QStringList logRow(int row) const {
        QStringList cells;
        for (int col = 0; col <= commLog.maxCols(); ++col) {
            const QString text = commLog.text(row, col);
            if (text.isEmpty()) // every byte is shown with some text
                break;
            cells << text;
        }
        return cells;
    }
};
