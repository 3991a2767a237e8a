#pragma once

#include "../common/fake_desktop.h"

#include "monitor/core/forms/window_context.h"
#include "monitor/link/polling_engine.h"
#include "monitor/link/port_catalog.h"
#include "tests/support/fake_serial_port.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Picks an entry of a combo box as the user does.
inline void Pick(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Ports for the Port Setting dialog: a fixed list, and test ports that refuse the names in `missing`
// as the port layer refuses a device that is not there. Every name tried is kept, in order.
struct FakePortCatalog : kq::PortCatalog {
    QStringList names{"COM1", "COM2", "COM3", "/dev/ttyUSB0"};
    QStringList missing{"COM3"};
    QStringList denied; // ports this user may not open
    std::shared_ptr<QStringList> tried = std::make_shared<QStringList>();

    QStringList ports() const override { return names; }
    std::unique_ptr<kq::SerialPort> makePort() const override {
        return std::make_unique<CatalogPort>(missing, denied, tried);
    }

    class CatalogPort : public kq::FakeSerialPort {
    public:
        CatalogPort(QStringList missing, QStringList denied, std::shared_ptr<QStringList> tried)
            : missing_(std::move(missing)), denied_(std::move(denied)), tried_(std::move(tried)) {}
        OpenResult open() override {
            *tried_ << portName();
            if (denied_.contains(portName()))
                failNextOpen(kq::kSerialAccessDenied, QStringLiteral("Permission denied"));
            if (!missing_.contains(portName()))
                return FakeSerialPort::open();
            return {kq::kSerialInvalidPort, kq::SerialErrorText(kq::kSerialInvalidPort),
                    QStringLiteral("No such file or directory")};
        }

    private:
        QStringList missing_;
        QStringList denied_;
        std::shared_ptr<QStringList> tried_;
    };
};

// What a settings dialog is handed: the state and grids with stations 3 and 7 in use, an engine for
// the context, a stand-in desktop and a CFG folder of its own.
struct SettingsFixture {
    QTemporaryDir tmp;
    QString cfg = tmp.filePath("CFG");
    kq::KqState state;
    kq::MeterModel meters;
    kq::MainGrids grids;
    kq::FakeSerialPort linePort;
    FakeDesktop desktop;
    FakePortCatalog catalog;
    std::unique_ptr<kq::PollingEngine> engine;
    std::unique_ptr<kq::WindowContext> context;

    SettingsFixture() {
        QDir().mkdir(cfg);
        state.gComm = &linePort;
        state.gMeterNo = {3, 7};
        state.gMeterName = QStringList{"C", "G"};
        state.gMeterLast = 1;
        state.gStation = 7;
        state.gSelMeter = 1;
        meters.setMeters(state.gMeterNo);
        grids.buildMeterRows(state.gMeterNo);
        engine = std::make_unique<kq::PollingEngine>(state);
        kq::FeedMainGrids(*engine, state, meters, grids);
        context = std::make_unique<kq::WindowContext>(
            kq::WindowContext{state, meters, grids, *engine, desktop, cfg});
    }

    QByteArray fileBytes(const QString& name) const {
        QFile file(cfg + u'/' + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(cfg + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
};
