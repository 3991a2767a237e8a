/*
 * Tests how serial ports are listed, test-opened and described. PortChoices turns device paths and
 * link paths into an ordered, de-duplicated list of choices. TestPort opens a named port, closes
 * it again and returns an empty string or a message. It is checked both on a fake port that
 * replays a chosen failure and on the Qt-backed port against real devices. OpenErrorNumber maps
 * Qt's open errors to the numbers that those messages carry.
 */
#include "monitor/link/port_catalog.h"
#include "monitor/link/port_test.h"
#include "monitor/link/qt_serial_port.h"
#include "tests/support/fake_serial_port.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace kq;

namespace {

// A port that fails to open with the system's own words beside the port layer's description.
class RefusingPort : public FakeSerialPort {
public:
    // Returns the stored result without opening anything, so a test row decides which error
    // number, description and system detail TestPort receives.
    OpenResult open() override { return result; }
    OpenResult result;
};

} // namespace

class TestPortCatalog : public QObject {
    Q_OBJECT
private slots:
    void portChoices_data();
    void portChoices();
    void testPortTexts_data();
    void testPortTexts();
    void testPortOnDevices_data();
    void testPortOnDevices();
    void openErrorNumbers_data();
    void openErrorNumbers();
};

void TestPortCatalog::portChoices_data() {
    QTest::addColumn<QStringList>("locations");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("choices");

    QTest::newRow("none") << QStringList{} << QStringList{} << QStringList{};
    // A numbered ttyS device becomes COM with one added (ttyS0 is COM1, ttyS10 is COM11), and the
    // order is numeric, so COM11 comes after COM2.
    QTest::newRow("ttyS as COM, in number order") << QStringList{"/dev/ttyS10", "/dev/ttyS1", "/dev/ttyS0"}
                                                  << QStringList{} << QStringList{"COM1", "COM2", "COM11"};
    // ttyS2 becomes COM3 and leads the list. ttyUSB2 comes before ttyUSB10 by number rather than
    // by text, and the link paths follow all devices in their own sorted order.
    QTest::newRow("COM first, others in natural order, links last")
        << QStringList{"/dev/ttyUSB10", "/dev/ttyACM0", "/dev/ttyS2", "/dev/ttyUSB2"}
        << QStringList{"/dev/serial/by-id/usb-FTDI_B-if00", "/dev/serial/by-id/usb-FTDI_A-if00"}
        << QStringList{"COM3",
                       "/dev/ttyACM0",
                       "/dev/ttyUSB2",
                       "/dev/ttyUSB10",
                       "/dev/serial/by-id/usb-FTDI_A-if00",
                       "/dev/serial/by-id/usb-FTDI_B-if00"};
    // A repeated location appears once, whether it is renamed to COM or kept as a path.
    QTest::newRow("repeats once") << QStringList{"/dev/ttyS0", "/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB0"}
                                  << QStringList{} << QStringList{"COM1", "/dev/ttyUSB0"};
    // None of these become COM, so all three stay as paths and sort as plain text.
    QTest::newRow("not a ttyS number")
        << QStringList{"/dev/ttyS1000", "/dev/ttySX", "/dev/ttyS"} << QStringList{}
        << QStringList{"/dev/ttyS", "/dev/ttyS1000", "/dev/ttySX"};
}

void TestPortCatalog::portChoices() {
    QFETCH(QStringList, locations);
    QFETCH(QStringList, links);
    QFETCH(QStringList, choices);
    QCOMPARE(PortChoices(locations, links), choices);
}

// Every failure is shown with its text; an open port is closed again at once.
void TestPortCatalog::testPortTexts_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("shown");
    // Error 0 marks the row where the port opens; its text columns are unused.
    QTest::newRow("opens") << 0 << ""
                           << ""
                           << "";
    // The expected text is the description, then the system detail in parentheses, then the quoted
    // device path; the name COM4 resolves to /dev/ttyS3.
    QTest::newRow("invalid port") << 8002 << "Invalid Port Number"
                                  << "No such file or directory"
                                  << "Invalid Port Number (No such file or directory): \"/dev/ttyS3\"";
    QTest::newRow("already open") << 8005 << "Port already open"
                                  << "Permission denied"
                                  << "Port already open (Permission denied): \"/dev/ttyS3\"";
    // An empty description with 8100 still yields a fixed permission wording.
    QTest::newRow("no permission") << 8100 << ""
                                   << "Permission denied"
                                   << "No permission to use the port (Permission denied): \"/dev/ttyS3\"";
    // With neither description nor detail, the message falls back to the bare error number, with
    // no parentheses.
    QTest::newRow("another error, no detail") << 8010 << ""
                                              << ""
                                              << "Serial port error 8010: \"/dev/ttyS3\"";
}

void TestPortCatalog::testPortTexts() {
    QFETCH(int, error);
    QFETCH(QString, description);
    QFETCH(QString, detail);
    QFETCH(QString, shown);
    if (error == 0) {
        FakeSerialPort port;
        QCOMPARE(TestPort(port, "COM4"), QString());
        // The port keeps the name it was given, while any message shows the resolved device path.
        QCOMPARE(port.portName(), QString("COM4"));
        // A successful test must open and then close, in that order, with nothing else recorded.
        QCOMPARE(port.events(), (QStringList{"OPEN", "CLOSE"}));
        QVERIFY(!port.isOpen());
        return;
    }
    RefusingPort port;
    port.result = {error, description, detail};
    QCOMPARE(TestPort(port, "COM4"), shown);
    QCOMPARE(port.portName(), QString("COM4"));
}

// The real port layer: a pseudo-terminal opens, anything else says why not.
void TestPortCatalog::testPortOnDevices_data() {
    QTest::addColumn<QString>("device"); // "pty": a fresh pseudo-terminal; "file": a regular file
    QTest::addColumn<QString>("shown");  // a start of the text; empty: it opened
    QTest::newRow("pseudo-terminal") << "pty"
                                     << "";
    QTest::newRow("no such device") << "/dev/ttyKQ-none"
                                    << "Invalid Port Number (No such file or directory): \"/dev/ttyKQ-none\"";
    // A bare name gets the /dev prefix before opening, so it fails with the same full path as the
    // row above.
    QTest::newRow("no such device, named without /dev")
        << "ttyKQ-none"
        << "Invalid Port Number (No such file or directory): \"/dev/ttyKQ-none\"";
    // Only the start of the text is compared.
    QTest::newRow("regular file") << "file"
                                  << "Invalid Port Number (\"";
}

void TestPortCatalog::testPortOnDevices() {
    QFETCH(QString, device);
    QFETCH(QString, shown);
    // The temporary directory holds the regular file and is removed when the test returns.
    QTemporaryDir tmp;
    int master = -1;
    if (device == "pty") {
        // The pseudo-terminal's slave side can be opened only after grantpt and unlockpt succeed;
        // ptsname then gives its path.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
        device = QString::fromLocal8Bit(ptsname(master));
    } else if (device == "file") {
        device = tmp.filePath("not-a-port");
        QFile file(device);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QtSerialPort port;
    const QString text = TestPort(port, device);
    // The master stays open until TestPort has finished, so the slave still has a partner when it
    // is opened.
    if (master >= 0)
        close(master);
    // On failure, the actual text is printed as the message.
    QVERIFY2(shown.isEmpty() ? text.isEmpty() : text.startsWith(shown), qPrintable(text));
    QVERIFY(!port.isOpen());
}

// Qt reports a port in use and a port this user may not open alike; only the second is a permission
// error for the operator.
void TestPortCatalog::openErrorNumbers_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("accessAllowed");
    QTest::addColumn<int>("number");
    // Qt gives the same PermissionError both for a port in use and for a denied user. Access
    // decides the result: denied gives 8100, allowed gives 8005, the same number as an already
    // open port.
    QTest::newRow("permission, access denied") << int(QSerialPort::PermissionError) << false << 8100;
    QTest::newRow("permission, in use") << int(QSerialPort::PermissionError) << true << 8005;
    QTest::newRow("opened by this program") << int(QSerialPort::OpenError) << true << 8005;
    // A missing device gives 8002 whatever the access flag says.
    QTest::newRow("no such device") << int(QSerialPort::DeviceNotFoundError) << true << 8002;
    QTest::newRow("no such device, no access") << int(QSerialPort::DeviceNotFoundError) << false << 8002;
}

void TestPortCatalog::openErrorNumbers() {
    QFETCH(int, error);
    QFETCH(bool, accessAllowed);
    QFETCH(int, number);
    QCOMPARE(OpenErrorNumber(QSerialPort::SerialPortError(error), accessAllowed), number);
}

// Runs every private slot in a console application, each data function first.
QTEST_GUILESS_MAIN(TestPortCatalog)
#include "tst_port_catalog.moc"
