#pragma once

#include "wired_state.h"

#include "tests/support/fake_serial_port.h"
#include "tests/support/protocol_names.h"

// Shared state wired to an in-memory port, a reply time-out timer and a Communication Data View.
struct LinkFixture : PortOwner<kq::FakeSerialPort>, WiredState {
    explicit LinkFixture(const QString& protocol = kq::kProtocolPcLinkStd, bool open = true)
        : WiredState(port, protocol) {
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
