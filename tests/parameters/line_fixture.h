#pragma once

#include "../common/fake_desktop.h"
#include "../link/engine_fixture.h"

#include "monitor/core/forms/window_context.h"
#include "monitor/core/presentation/main_grids.h"
#include "monitor/parameters/map_dialog.h"
#include "tests/support/protocol_names.h"

#include <memory>

// Station 5 alone on an in-memory line with a simulated meter, past the connection pass, and the
// context a window of it is handed. Its input type 2 at unit 0 gives one decimal, so the set
// values range from -199.9 to 999.9; SVNO 1, SV1 100.0, SV2 0.0, SV3 -1.5.
struct LineFixture {
    EngineFixture line;
    FakeDesktop desktop;
    std::unique_ptr<kq::WindowContext> context;

    explicit LineFixture(const QString& protocol) : line(protocol, {5}, {5}) {
        const QVector<QPair<int, int>> regs{{610, 2}, {611, 0},    {612, 9999}, {613, -1999},
                                            {300, 1}, {301, 1000}, {302, 0},    {303, -15}};
        for (const auto& [reg, value] : regs)
            line.sim.setReg(5, reg, qint16(value));
        line.openAndPass();
        context = std::make_unique<kq::WindowContext>(
            kq::WindowContext{line.state, line.meters, line.grids, *line.engine, desktop, QString()});
    }

    // Runs exchanges until `done` holds, at most `limit`.
    template <typename Done> bool runUntil(Done done, int limit = 60) {
        for (int i = 0; i < limit && !done(); ++i)
            line.step();
        return done();
    }
};

// The parameter map of station 5 over the line, its meter holding the registers given besides the
// line's own.
struct MapOnTheLine : LineFixture {
    std::unique_ptr<kq::frmKQ_P_Main> map;

    explicit MapOnTheLine(const QString& protocol, const QVector<QPair<int, int>>& regs = {})
        : LineFixture(protocol) {
        for (const auto& [reg, value] : regs)
            line.sim.setReg(5, reg, qint16(value));
        map = std::make_unique<kq::frmKQ_P_Main>(*context);
    }
    // Runs exchanges until the engine arms the map's refresh, then lets it fire.
    bool runUntilMapRefresh() {
        if (!runUntil([this] { return map->tmrRefresh.isActive(); }))
            return false;
        map->tmrRefresh_Timer();
        return true;
    }
    QString cell(int reg) const { return map->map().text(kq::RegisterRow(reg), kq::RegisterCol(reg)); }
};

// A frame without its framing: PC-LINK between STX and the sum (or CR LF), MODBUS RTU without the CRC.
inline QString FrameBody(const QString& protocol, const QByteArray& frame) {
    if (protocol == kq::kProtocolModbusRtu)
        return QString::fromLatin1(frame.left(frame.size() - 2).toHex().toUpper());
    if (protocol == kq::kProtocolPcLinkStd)
        return QString::fromLatin1(frame.mid(1, frame.size() - 3));
    return QString::fromLatin1(frame.mid(1, frame.size() - 5));
}
