/*
 * Tests the Port Setting dialog against the fake port catalog. The dialog lists ports and tests
 * the chosen or typed one by opening it. It keeps the data bits in line with the protocol, and on
 * OK writes Comm.CFG and takes the settings into the shared state. Each test builds a
 * SettingsFixture, may seed the state or the catalog's missing and denied names, constructs the
 * dialog, then picks, types or clicks. The names tried, the message label, the file bytes and the
 * state are compared afterwards, and a refused or failed OK must change neither state nor file and
 * leave the dialog open.
 */
#include "settings_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/sum_digits.h"

#include "monitor/settings/port_setting_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

using namespace kq;

namespace {

// The seven file lines plus the number SumDigitsOf gives for the protocol; for PC-LINK SUM that is
// 2 in the OK test.
QStringList PortValues(const KqState& s) {
    return s.commSettings.lines() << QString::number(SumDigitsOf(s.commSettings.protocol));
}

} // namespace

class TestFrmKqSPort : public QObject {
    Q_OBJECT
private slots:
    void loadShowsTheSettingsAndTestsThePort_data();
    void loadShowsTheSettingsAndTestsThePort();
    void choosingAPortTestsIt();
    void portWithoutPermissionSaysSo();
    void typedPortIsTestedOnEnter();
    void typedPortIsTheOneTriedAndSaved_data();
    void typedPortIsTheOneTriedAndSaved();
    void protocolRuleOnDataBits();
    void okWritesTheFileAndTakesTheSettings();
    void failedWriteKeepsEverything_data();
    void failedWriteKeepsEverything();
    void refusedOkKeepsEverything();
    void cancelChangesNothing();
};

void TestFrmKqSPort::loadShowsTheSettingsAndTestsThePort_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("tried");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("dataBitsEnabled");

    const QStringList listed{"COM1", "COM2", "COM3", "/dev/ttyUSB0"};
    // Building the dialog tests the stored port at once, so tried holds it before anything is
    // picked.
    QTest::newRow("free port") << "COM1"
                               << "PC-LINK STD" << listed << QStringList{"COM1"} << "" << true;
    // The message names COM3 by the device /dev/ttyS2 and quotes the reason the port gave; under
    // MODBUS the data bits box is disabled.
    QTest::newRow("missing port") << "COM3"
                                  << "MODBUS RTU" << listed << QStringList{"COM3"}
                                  << "Invalid Port Number (No such file or directory): \"/dev/ttyS2\""
                                  << false;
    // A stored device the catalog does not list is appended to the items, so it can stay selected.
    QTest::newRow("stored device not listed")
        << "/tmp/kq-line"
        << "MODBUS ASCII" << QStringList(listed) + QStringList{"/tmp/kq-line"} << QStringList{"/tmp/kq-line"}
        << "" << false;
    // An empty port is not tried at all.
    QTest::newRow("no port: no test") << ""
                                      << "PC-LINK SUM" << listed << QStringList{} << "" << true;
}

void TestFrmKqSPort::loadShowsTheSettingsAndTestsThePort() {
    QFETCH(QString, port);
    QFETCH(QString, protocol);
    QFETCH(QStringList, items);
    QFETCH(QStringList, tried);
    QFETCH(QString, message);
    QFETCH(bool, dataBitsEnabled);
    SettingsFixture f;
    f.state.commSettings.port = port;
    f.state.commSettings.baud = "4800";
    f.state.commSettings.protocol = protocol;
    frmKQ_S_Port dialog(*f.context, f.catalog);
    QCOMPARE(dialog.windowTitle(), QString("Port Setting"));
    QStringList shownItems;
    for (int i = 0; i < dialog.cmbPort->count(); ++i)
        shownItems << dialog.cmbPort->itemText(i);
    QCOMPARE(shownItems, items);
    QCOMPARE(dialog.cmbPort->currentText(), port);
    QCOMPARE(dialog.cmbBaud->currentText(), QString("4800"));
    QCOMPARE(dialog.cmbProtocol->currentText(), protocol);
    QCOMPARE(*f.catalog.tried, tried);
    QCOMPARE(dialog.lblMsg->text(), message);
    QCOMPARE(dialog.cmbData->isEnabled(), dataBitsEnabled);
    // Only the port may be typed.
    QVERIFY(dialog.cmbPort->isEditable());
    for (QComboBox* box : {dialog.cmbBaud, dialog.cmbParity, dialog.cmbData, dialog.cmbStop,
                           dialog.cmbProtocol, dialog.cmbRTS})
        QVERIFY(!box->isEditable());
    QCOMPARE(dialog.Label1->text(), QString("F/W V over Modbus ASCII/RTU support"));
}

void TestFrmKqSPort::choosingAPortTestsIt() {
    SettingsFixture f;
    frmKQ_S_Port dialog(*f.context, f.catalog);
    // COM1, the port the state starts with, was tried on construction, so tried reads COM1, COM3,
    // COM2.
    Pick(dialog.cmbPort, "COM3");
    QCOMPARE(dialog.lblMsg->text(),
             QString("Invalid Port Number (No such file or directory): \"/dev/ttyS2\""));
    Pick(dialog.cmbPort, "COM2");
    // A successful test clears the earlier message.
    QCOMPARE(dialog.lblMsg->text(), QString());
    QCOMPARE(*f.catalog.tried, (QStringList{"COM1", "COM3", "COM2"}));
    QCOMPARE(dialog.form().text(PortSettingForm::Port), QString("COM2"));
}

void TestFrmKqSPort::portWithoutPermissionSaysSo() {
    SettingsFixture f;
    f.catalog.denied << "COM2";
    frmKQ_S_Port dialog(*f.context, f.catalog);
    // The denied name fails with the access-denied code, and the message names COM2 by /dev/ttyS1.
    Pick(dialog.cmbPort, "COM2");
    QCOMPARE(dialog.lblMsg->text(),
             QString("No permission to use the port (Permission denied): \"/dev/ttyS1\""));
}

void TestFrmKqSPort::typedPortIsTestedOnEnter() {
    SettingsFixture f;
    f.catalog.missing << "/dev/ttyKQ9";
    frmKQ_S_Port dialog(*f.context, f.catalog);
    dialog.show();
    QLineEdit* line = dialog.cmbPort->lineEdit();
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, "/dev/ttyKQ9");
    // Enter tests the typed name and does not close the dialog, even though the port is missing.
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(f.catalog.tried->last(), QString("/dev/ttyKQ9"));
    QCOMPARE(dialog.lblMsg->text(),
             QString("Invalid Port Number (No such file or directory): \"/dev/ttyKQ9\""));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.form().text(PortSettingForm::Port), QString("/dev/ttyKQ9"));
}

// A list is offered, never filled in: the name typed, Enter pressed, is the one tried, named in the
// message and saved by OK, also where a listed name begins with it or differs from it only in case.
void TestFrmKqSPort::typedPortIsTheOneTriedAndSaved_data() {
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("typedIsThere");
    QTest::addColumn<QString>("message");
    // Here the typed name is missing while the listed one exists, so filling in the listed name
    // would hide the failure.
    QTest::newRow("listed name begins with it, not there")
        << "/opt/kq/demo/ttyKQ2"
        << "/opt/kq/demo/ttyKQ" << false
        << "Invalid Port Number (No such file or directory): \"/opt/kq/demo/ttyKQ\"";
    QTest::newRow("listed name begins with it") << "/dev/ttyUSB10"
                                                << "/dev/ttyUSB1" << true << "";
    QTest::newRow("listed name differs in case") << "/dev/ttyACM0"
                                                 << "/dev/ttyacm0" << true << "";
    // A bare name is tried as typed, but the message shows it below /dev.
    QTest::newRow("name not below /dev")
        << "ttyKQ"
        << "ttyK" << false << "Invalid Port Number (No such file or directory): \"/dev/ttyK\"";
}

void TestFrmKqSPort::typedPortIsTheOneTriedAndSaved() {
    QFETCH(QString, listed);
    QFETCH(QString, typed);
    QFETCH(bool, typedIsThere);
    QFETCH(QString, message);
    SettingsFixture f;
    // Adding the listed name to the catalog puts it among the entries the port box offers.
    f.catalog.names << listed;
    if (!typedIsThere)
        f.catalog.missing << typed;
    frmKQ_S_Port dialog(*f.context, f.catalog);
    dialog.show();
    // Waits for activation, so the key clicks below reach the focused port box.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.cmbPort->setFocus();
    dialog.cmbPort->lineEdit()->selectAll();
    QTest::keyClicks(dialog.cmbPort, typed);
    QTest::keyClick(dialog.cmbPort, Qt::Key_Return);
    QCOMPARE(dialog.cmbPort->currentText(), typed);
    // Only the start-up port and the typed name are tried; no listed name is tried in between.
    QCOMPARE(*f.catalog.tried, (QStringList{"COM1", typed}));
    QCOMPARE(dialog.lblMsg->text(), message);
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // OK saves the typed name even when its test failed; the other six lines are the state's
    // defaults.
    QCOMPARE(f.fileBytes("Comm.CFG"), typed.toUtf8() + "\r\n9600\r\nN\r\n8\r\n1\r\nPC-LINK STD\r\nOFF\r\n");
    QCOMPARE(f.state.commSettings.port, typed);
}

void TestFrmKqSPort::protocolRuleOnDataBits() {
    SettingsFixture f;
    f.state.commSettings.dataBits = "7";
    frmKQ_S_Port dialog(*f.context, f.catalog);
    QVERIFY(dialog.cmbData->isEnabled());
    Pick(dialog.cmbProtocol, "MODBUS RTU");
    // MODBUS RTU forces 8 data bits and MODBUS ASCII 7, both with the box disabled; PC-LINK SUM
    // keeps the 7 and enables the box again.
    QCOMPARE(dialog.cmbData->currentText(), QString("8"));
    QVERIFY(!dialog.cmbData->isEnabled());
    Pick(dialog.cmbProtocol, "MODBUS ASCII");
    QCOMPARE(dialog.cmbData->currentText(), QString("7"));
    QVERIFY(!dialog.cmbData->isEnabled());
    Pick(dialog.cmbProtocol, "PC-LINK SUM");
    QCOMPARE(dialog.cmbData->currentText(), QString("7"));
    QVERIFY(dialog.cmbData->isEnabled());
}

void TestFrmKqSPort::okWritesTheFileAndTakesTheSettings() {
    SettingsFixture f;
    frmKQ_S_Port dialog(*f.context, f.catalog);
    dialog.show();
    Pick(dialog.cmbPort, "/dev/ttyUSB0");
    Pick(dialog.cmbBaud, "19200");
    Pick(dialog.cmbParity, "E");
    Pick(dialog.cmbData, "7");
    Pick(dialog.cmbStop, "2");
    Pick(dialog.cmbProtocol, "PC-LINK SUM");
    Pick(dialog.cmbRTS, "ON");
    dialog.btnOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(f.desktop.messages, QStringList());
    QCOMPARE(f.fileBytes("Comm.CFG"),
             QByteArray("/dev/ttyUSB0\r\n19200\r\nE\r\n7\r\n2\r\nPC-LINK SUM\r\nON\r\n"));
    QCOMPARE(PortValues(f.state),
             (QStringList{"/dev/ttyUSB0", "19200", "E", "7", "2", "PC-LINK SUM", "ON", "2"}));
}

void TestFrmKqSPort::failedWriteKeepsEverything_data() {
    QTest::addColumn<bool>("diskFull"); // else the CFG folder is a file
    QTest::addColumn<QString>("reason");
    // The new file is 38 bytes (COM1, 9600, N, 8, 1, MODBUS RTU and OFF, each with CRLF), and the
    // limit lets only 8 through.
    QTest::newRow("disk full") << true << "only 8 of 38 bytes could be written";
    // %1 is filled with the CFG path in native separators.
    QTest::newRow("CFG is a file") << false << "\"%1\" is not a folder";
}

void TestFrmKqSPort::failedWriteKeepsEverything() {
    QFETCH(bool, diskFull);
    QFETCH(QString, reason);
    SettingsFixture f;
    const QByteArray old = "COM1\r\n9600\r\nN\r\n8\r\n1\r\nPC-LINK STD\r\nOFF\r\n";
    QString onDisk = f.cfg + "/Comm.CFG";
    if (diskFull) {
        f.writeFile("Comm.CFG", old);
    } else {
        // CFG becomes a plain file holding the old bytes, so the path the dialog writes into is
        // not a folder.
        QVERIFY(QDir(f.cfg).removeRecursively());
        QFile file(f.cfg);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
        onDisk = f.cfg;
    }
    const QStringList before = PortValues(f.state);
    frmKQ_S_Port dialog(*f.context, f.catalog);
    dialog.show();
    Pick(dialog.cmbProtocol, "MODBUS RTU");
    {
        // The size limit lives only in this block, so the later retry writes freely.
        std::optional<FileSizeLimit> full;
        if (diskFull)
            full.emplace(8);
        dialog.btnOK->click();
    }
    QCOMPARE(f.desktop.messages,
             QStringList{"inform|Port Setting|Comm.CFG could not be written (" +
                         (diskFull ? reason : reason.arg(QDir::toNativeSeparators(f.cfg))) +
                         "); nothing was changed."});
    QVERIFY(dialog.isVisible());
    // The failed write leaves the state as before, and the bytes on disk stay the old ones.
    QCOMPARE(PortValues(f.state), before);
    QFile file(onDisk);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // The operator may try again once the disk has room.
    f.desktop.messages.clear();
    if (diskFull) {
        // The same dialog, still open, now writes the file and takes MODBUS RTU.
        dialog.btnOK->click();
        QCOMPARE(f.desktop.messages, QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.state.commSettings.protocol, QString("MODBUS RTU"));
    }
}

void TestFrmKqSPort::refusedOkKeepsEverything() {
    SettingsFixture f;
    // A protocol not in the list leaves the box with no entry selected.
    f.state.commSettings.protocol = "MODBUS-X";
    frmKQ_S_Port dialog(*f.context, f.catalog);
    dialog.show();
    QCOMPARE(dialog.cmbProtocol->currentIndex(), -1);
    dialog.btnOK->click();
    QCOMPARE(f.desktop.messages, QStringList{"inform|Port Setting|Choose the Protocol from its list."});
    QVERIFY(dialog.isVisible());
    // The refusal writes no file.
    QVERIFY(!QFile::exists(f.cfg + "/Comm.CFG"));
    QCOMPARE(f.state.commSettings.protocol, QString("MODBUS-X"));
}

void TestFrmKqSPort::cancelChangesNothing() {
    SettingsFixture f;
    const QStringList before = PortValues(f.state);
    frmKQ_S_Port dialog(*f.context, f.catalog);
    dialog.show();
    Pick(dialog.cmbPort, "COM2");
    Pick(dialog.cmbProtocol, "PC-LINK SUM");
    dialog.btnCancel->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(PortValues(f.state), before);
    // Cancel leaves CFG without any file.
    QCOMPARE(QDir(f.cfg).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestFrmKqSPort)
#include "tst_frm_kq_s_port.moc"
