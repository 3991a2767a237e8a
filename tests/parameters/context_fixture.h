#pragma once

#include "../common/fake_desktop.h"
#include "../core/store_fixture.h"

#include "monitor/core/forms/window_context.h"
#include "monitor/link/polling_engine.h"
#include "tests/support/fake_serial_port.h"
#include "tests/support/protocol_names.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

// The store fixture (stations 3 and 5 in use, 5 selected, its read complete) with an engine on an
// in-memory line, for its signals, and a stand-in desktop: what a window's context hands it.
struct ContextFixture : kq::StoreFixture {
    kq::FakeSerialPort port;
    FakeDesktop desktop;
    std::unique_ptr<kq::PollingEngine> engine;
    std::unique_ptr<kq::WindowContext> context;

    ContextFixture() {
        state.gComm = &port;
        engine = std::make_unique<kq::PollingEngine>(state);
        engine->setCommStopped(false); // online: the windows may post
        kq::FeedMainGrids(*engine, state, meters, grids);
        context = std::make_unique<kq::WindowContext>(
            kq::WindowContext{state, meters, grids, *engine, desktop, QString()});
    }

    // The posts in the queue, taken.
    QVector<kq::PostedRequest> takePosts() {
        QVector<kq::PostedRequest> out;
        while (!engine->requests().isEmpty())
            out << engine->requests().take();
        return out;
    }

    // The posts in the queue, as "code meter values".
    QStringList posts() {
        QStringList out;
        for (const kq::PostedRequest& r : takePosts()) {
            QStringList values;
            for (qint64 v : r.writes.values)
                values << QString::number(v);
            out << QString("%1 %2 %3").arg(r.code).arg(r.meter).arg(values.join(',')).trimmed();
        }
        return out;
    }
};

// A dialog over the store, its fields shown as the map shows them, under a protocol and for a
// selected meter of a model ("New" or "Old").
template <typename Dialog> struct DialogFixture : ContextFixture {
    std::unique_ptr<Dialog> dialog;
    explicit DialogFixture(const QStringList& store, const QString& protocol = kq::kProtocolPcLinkSum,
                           const QString& model = QStringLiteral("New")) {
        state.commSettings.protocol = protocol;
        kq::SetIdentity(meters, state.gSelMeter, QString(), model);
        setStore(store);
        dialog = std::make_unique<Dialog>(*context);
        dialog->show();
    }
    // The posted writes as "code meter registers|values".
    QStringList writes() {
        QStringList out;
        while (!engine->requests().isEmpty()) {
            const kq::PostedRequest r = engine->requests().take();
            QStringList registers, values;
            for (int reg : r.writes.registers)
                registers << QString::number(reg);
            for (qint64 v : r.writes.values)
                values << QString::number(v);
            out << QString("%1 %2 %3|%4").arg(r.code).arg(r.meter).arg(registers.join(','), values.join(','));
        }
        return out;
    }
};

// Types into a box as the user would, after selecting what it holds.
inline void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}
inline void Type(QComboBox* box, const QString& text) {
    Type(box->lineEdit(), text);
}
