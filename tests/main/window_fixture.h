#pragma once

#include "../common/fake_desktop.h"
#include "tests/support/engine_steps.h"

#include "common/clock.h"
#include "common/text_file.h"
#include "monitor/link/request_codes.h"
#include "monitor/main/frm_kq_main.h"
#include "tools/metersim/meter_simulator.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

// The main window in a program folder of its own, on an in-memory line with simulated meters
// 1, 2, 3 and 5 in use, of which 2 stays silent.
struct WindowFixture {
    QTemporaryDir folder;
    kq::FakeSerialPort port;
    kq::ManualClock clock{QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0))};
    FakeDesktop desktop;
    kq::sim::MeterSimulator sim;
    std::unique_ptr<kq::frmKQ_Main> window;
    QVector<QByteArray> sent; // every frame written, in order
    // The Port Setting dialog's ports; none: the system's.
    const kq::PortCatalog* ports = nullptr;

    explicit WindowFixture(const QString& dataSaveEnable = "Yes",
                           kq::sim::Protocol protocol = kq::sim::Protocol::PcLinkSum)
        : sim(protocol) {
        QDir(folder.path()).mkdir("CFG");
        const QString cfg = folder.filePath("CFG");
        kq::WriteTextLines(cfg + "/Comm.CFG",
                           {"COM1", "9600", "N", "8", "1", kq::sim::ProtocolText(protocol), "OFF"});
        kq::WriteTextLines(cfg + "/SetEnv.INI", {"O\t1", "O\t2", "O\t3", "X\t4", "O\t5"});
        kq::WriteTextLines(cfg + "/SaveData.INI",
                           {dataSaveEnable, "1", "sec", folder.filePath("DATA"), "KQ", "0", "0", "0"});
        for (int station : {1, 3, 5})
            sim.addStation(station);
        port.setPeer([this](const QByteArray& bytes) {
            sent.append(bytes);
            return sim.answer(bytes);
        });
        open();
    }

    // Builds the window anew over the CFG folder as it is now.
    void open() {
        window.reset();
        kq::MainWindowServices services;
        services.port = &port;
        services.clock = &clock;
        services.desktop = &desktop;
        services.programFolder = folder.path();
        services.ports = ports;
        window = std::make_unique<kq::frmKQ_Main>(services);
    }

    kq::PollingEngine& engine() { return window->engine(); }
    void step() { StepEngine(engine(), port); }

    // Port Open and the connection pass, up to the first monitor request.
    void goOnline() {
        window->mSetPortOpen_Click();
        for (int i = 0; i < 40 && !(window->engine().currentCode() == kq::ReqMonitor &&
                                    window->engine().requests().isEmpty());
             ++i)
            step();
    }
};
