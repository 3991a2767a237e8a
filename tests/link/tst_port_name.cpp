/*
 * Checks that opening a serial port refuses any path that is not a device before writing to it,
 * and that device paths, bare names and links to devices report no problem. init builds a fresh
 * temporary tree with a regular file, a link to it and a nested working folder, then moves the
 * process into that folder; cleanup moves it back. Each row's "@" is replaced at run time by the
 * temporary folder's path, so the rows do not depend on where the tree lands.
 */
#include "monitor/link/port_name.h"
#include "monitor/link/qt_serial_port.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kq;

// A hand-edited Comm.CFG may name any path as the port: only a character device is opened.
class TestPortName : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nonDevicesAreRefusedUnopened_data();
    void nonDevicesAreRefusedUnopened();
    void devicesAndLinksToThemPass_data();
    void devicesAndLinksToThemPass();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString oldCurrent_;
};

void TestPortName::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir().mkpath(dir_->filePath("etc")));
    // The working folder sits two levels down, so "../../etc/passwd" from it reaches the regular
    // file.
    QVERIFY(QDir().mkpath(dir_->filePath("work/here")));
    QFile passwd(dir_->filePath("etc/passwd"));
    QVERIFY(passwd.open(QIODevice::WriteOnly));
    passwd.write("root:x:0:0\n");
    passwd.close();
    QVERIFY(QFile::link(dir_->filePath("etc/passwd"), dir_->filePath("work/link-to-file")));
    oldCurrent_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->filePath("work/here")));
}

void TestPortName::cleanup() {
    // Restoring the old working folder comes before dir_.reset(), so the tree is not removed while
    // it is still the current folder.
    QDir::setCurrent(oldCurrent_);
    dir_.reset();
}

void TestPortName::nonDevicesAreRefusedUnopened_data() {
    QTest::addColumn<QString>("port");     // as Comm.CFG names it; "@" stands for the temporary folder
    QTest::addColumn<QString>("location"); // named in the refusal
    QTest::newRow("regular file") << "@/etc/passwd"
                                  << "@/etc/passwd";
    // The refusal names the path as written, not resolved, so this relative row expects the
    // relative text.
    QTest::newRow("climbing up from the working folder") << "../../etc/passwd"
                                                         << "../../etc/passwd";
    QTest::newRow("link to a regular file") << "@/work/link-to-file"
                                            << "@/work/link-to-file";
    QTest::newRow("folder") << "@/etc"
                            << "@/etc";
}

void TestPortName::nonDevicesAreRefusedUnopened() {
    QFETCH(QString, port);
    QFETCH(QString, location);
    port.replace("@", dir_->path());
    location.replace("@", dir_->path());
    QtSerialPort serial;
    serial.setPortName(port);
    QVERIFY(serial.setSettings("9600,N,8,1"));
    const SerialPort::OpenResult result = serial.open();
    QCOMPARE(result.errorNumber, int(kSerialInvalidPort));
    QCOMPARE(result.description, QString("Invalid Port Number"));
    QCOMPARE(result.detail, "\"" + location + "\" is not a serial device");
    QVERIFY(!serial.isOpen());
    // The file is read back unchanged after this write, which shows nothing reached it through the
    // refused port.
    serial.write("garbage");
    QFile passwd(dir_->filePath("etc/passwd"));
    QVERIFY(passwd.open(QIODevice::ReadOnly));
    QCOMPARE(passwd.readAll(), QByteArray("root:x:0:0\n"));
}

void TestPortName::devicesAndLinksToThemPass_data() {
    QTest::addColumn<QString>("systemName");
    QTest::newRow("device path") << "/dev/null";
    QTest::newRow("name below /dev") << "null";
    QTest::newRow("link to a device") << "@/work/link-to-device";
    // No such port: the port layer reports that itself.
    QTest::newRow("missing") << "@/work/ttyUSB7";
}

void TestPortName::devicesAndLinksToThemPass() {
    QFETCH(QString, systemName);
    systemName.replace("@", dir_->path());
    // The missing row gets no file at its path, so only its own name is absent when the call runs.
    QVERIFY(QFile::link("/dev/null", dir_->filePath("work/link-to-device")));
    QCOMPARE(SerialDeviceProblem(systemName), QString());
}

QTEST_GUILESS_MAIN(TestPortName)
#include "tst_port_name.moc"
