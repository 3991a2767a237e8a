#include "../main/window_fixture.h"
#include "settings_fixture.h"

#include "monitor/settings/pass_word_change_dialog.h"
#include "monitor/settings/port_setting_dialog.h"
#include "monitor/settings/usable_meter_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kq;

namespace {

// The stations the frames on the line were addressed to, in the order first seen (PC-LINK: the two
// digits after STX).
QStringList AddressedStations(const QVector<QByteArray>& frames) {
    QStringList stations;
    for (const QByteArray& frame : frames) {
        const QString station = QString::fromLatin1(frame.mid(1, 2));
        if (!stations.contains(station))
            stations << station;
    }
    return stations;
}

} // namespace

class TestSettingsCommands : public QObject {
    Q_OBJECT
private slots:
    void closedWhileLockedOrPortOpen_data();
    void closedWhileLockedOrPortOpen();
    void portSettingIsUsedAtTheNextPortOpen();
    void usableMeterRebuildsTheMainWindow();
    void unusablePassWordFilesAreNamedAtStartUp();
    void portOpenWithoutPermissionSaysSo();
};

void TestSettingsCommands::closedWhileLockedOrPortOpen_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("title"); // empty: nothing opens
    for (const char* command :
         {"menu Port Setting", "toolbar Port Setting", "menu Usable Meter", "toolbar Usable Meter"}) {
        const QString title = QString(command).contains("Port") ? "Port Setting" : "Usable Meter";
        for (const char* state : {"offline", "locked", "connection pass", "online"})
            QTest::addRow("%s, %s", command, state)
                << command << state << (QString(state) == "offline" ? title : QString());
    }
}

void TestSettingsCommands::closedWhileLockedOrPortOpen() {
    QFETCH(QString, command);
    QFETCH(QString, state);
    QFETCH(QString, title);
    WindowFixture f;
    FakePortCatalog catalog;
    f.ports = &catalog;
    f.open();
    frmKQ_Main& w = *f.window;
    if (state == "locked")
        w.mSetLock_Click();
    else if (state == "connection pass")
        w.mSetPortOpen_Click();
    else if (state == "online")
        f.goOnline();
    if (command == "menu Port Setting")
        w.mSetPort_Click();
    else if (command == "toolbar Port Setting")
        w.btnMenu_Click(2);
    else if (command == "menu Usable Meter")
        w.mSetMulti_Click();
    else
        w.btnMenu_Click(0);
    QCOMPARE(f.desktop.modalTitles, title.isEmpty() ? QStringList() : QStringList{title});
    // Nothing was tried on a port while the line's own was open.
    QCOMPARE(catalog.tried->isEmpty(), title.isEmpty() || title == "Usable Meter");
}

// OK puts the new settings in the status bar at once, and the start-up notice of the garbled file it
// replaced goes; the line uses them from the next Port Open.
void TestSettingsCommands::portSettingIsUsedAtTheNextPortOpen() {
    WindowFixture f;
    FakePortCatalog catalog;
    f.ports = &catalog;
    kq::WriteTextLines(f.folder.filePath("CFG/Comm.CFG"), {QString(5000, 'x')});
    f.open();
    frmKQ_Main& w = *f.window;
    QVERIFY(w.lblSettingsStatus->text().startsWith("Comm.CFG could not be used"));
    f.desktop.handlers.push_back([](QDialog& dialog) {
        auto& port = static_cast<frmKQ_S_Port&>(dialog);
        Pick(port.cmbPort, "COM2");
        Pick(port.cmbBaud, "19200");
        Pick(port.cmbProtocol, "MODBUS RTU");
        port.btnOK->click();
    });
    w.mSetPort_Click();
    QCOMPARE(f.desktop.modalTitles, QStringList{"Port Setting"});
    QCOMPARE(w.StatusBar1[1]->text(), QString("COM2"));
    QCOMPARE(w.StatusBar1[2]->text(), QString("19200,N,8,1"));
    QCOMPARE(w.StatusBar1[5]->text(), QString("MODBUS RTU"));
    QCOMPARE(w.StatusBar1[3]->text(), QString("CLOSE"));
    QCOMPARE(w.lblSettingsStatus->text(), QString());
    QVERIFY(!f.port.isOpen());

    w.mSetPortOpen_Click();
    f.step();
    QVERIFY(f.port.isOpen());
    QCOMPARE(f.port.portName(), QString("COM2"));
    QCOMPARE(f.port.settings(), QString("19200,N,8,1"));
    QVERIFY(!f.sent.isEmpty());
    // A MODBUS RTU request to station 1, function 3, where PC-LINK would start with STX.
    QCOMPARE(f.sent.first().left(2), QByteArray("\x01\x03"));
}

// Stations 1, 3 and 5 in use after OK (2 dropped): the three grids hold their rows, and the next
// connection pass checks exactly them.
void TestSettingsCommands::usableMeterRebuildsTheMainWindow() {
    WindowFixture f;
    frmKQ_Main& w = *f.window;
    QCOMPARE(w.grids().sprdStatus.maxRows(), 4);
    f.desktop.handlers.push_back([](QDialog& dialog) {
        auto& meters = static_cast<frmKQ_S_UseMeter&>(dialog);
        meters.sprdList_Click(frmKQ_S_UseMeter::ColUsable, 2);
        meters.btnOK->click();
    });
    w.mSetMulti_Click();
    QCOMPARE(f.desktop.modalTitles, QStringList{"Usable Meter"});
    QCOMPARE(w.state().gMeterNo, (QVector<int>{1, 3, 5}));
    for (const GridData* grid : {&w.grids().sprdStatus, &w.grids().sprdCommCNT, &w.grids().sprdMon})
        QCOMPARE(grid->maxRows(), 3);
    QCOMPARE(w.grids().sprdStatus.text(2, StatusMeter), QString("3"));
    QCOMPARE(w.grids().sprdMon.text(3, 0), QString("5"));

    f.goOnline();
    QCOMPARE(AddressedStations(f.sent), (QStringList{"01", "03", "05"}));
    QCOMPARE(w.engine().metersOnline(), (QVector<bool>{true, true, true}));
    QCOMPARE(w.grids().sprdStatus.text(3, StatusSts), QString("OK"));
}

// Pass word files that cannot be used are named with the other settings files; a change made through
// the master pass word writes a sound KQ.PAS, and its part of the notice goes.
void TestSettingsCommands::unusablePassWordFilesAreNamedAtStartUp() {
    WindowFixture f;
    QFile file(f.folder.filePath("CFG/KQ.PAS"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("pw\0\r\n", 5));
    file.close();
    QVERIFY(QDir(f.folder.filePath("CFG")).mkdir("KQM.PAS"));
    f.open();
    frmKQ_Main& w = *f.window;
    QCOMPARE(
        w.lblSettingsStatus->text(),
        QString("KQ.PAS could not be used (line 1 is not text); only the master pass word opens the lock. "
                "KQM.PAS could not be used (the path is a folder, not a regular file); no master pass word "
                "opens the lock."));

    QVERIFY(QDir(f.folder.filePath("CFG")).rmdir("KQM.PAS"));
    f.desktop.handlers.push_back([](QDialog& dialog) {
        auto& change = static_cast<frmKQ_PassMdy&>(dialog);
        change.txtPass->setText("QM_WORD");
        change.txtPassNew->setText("Kiln 42");
        change.txtPassNew2->setText("Kiln 42");
        change.btnOK->click();
    });
    w.mSetPass_Click();
    QCOMPARE(f.desktop.modalTitles, QStringList{"Password Change"});
    QCOMPARE(w.lblSettingsStatus->text(), QString());
}

void TestSettingsCommands::portOpenWithoutPermissionSaysSo() {
    WindowFixture f;
    f.open();
    frmKQ_Main& w = *f.window;
    f.port.failNextOpen(kSerialAccessDenied, "Permission denied");
    w.mSetPortOpen_Click();
    f.step();
    QCOMPARE(f.desktop.messages, QStringList{"inform|KQ|No permission to use the port (Permission denied)"});
    QVERIFY(!f.port.isOpen());
    QCOMPARE(w.StatusBar1[3]->text(), QString("CLOSE"));
}

QTEST_MAIN(TestSettingsCommands)
#include "tst_settings_commands.moc"
