/*
 * Checks that conversion between QColor and the Windows colour value works in both directions for
 * four colours.
 */
#include "common/desktop_seam.h"
#include "common/windows_colour.h"

#include <QtTest>

using namespace kq;

class TestDesktopSeam : public QObject {
    Q_OBJECT
private slots:
    void windowsColours_data();
    void windowsColours();
};

void TestDesktopSeam::windowsColours_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<quint32>("windows");
    QTest::newRow("red") << QColor(255, 0, 0) << quint32(0x0000FF);
    QTest::newRow("blue") << QColor(0, 0, 255) << quint32(0xFF0000);
    QTest::newRow("light red") << QColor(0xFF, 0x80, 0x80) << quint32(0x8080FF);
    // Each channel has its own byte, which shows the order: red 0x11 lands in the low byte and
    // blue 0x33 in the high one.
    QTest::newRow("mixed") << QColor(0x11, 0x22, 0x33) << quint32(0x332211);
}

// The colour chooser hands Windows values in and out: 0x00BBGGRR both ways.
void TestDesktopSeam::windowsColours() {
    QFETCH(QColor, colour);
    QFETCH(quint32, windows);
    QCOMPARE(ToWindowsColour(colour), windows);
    QCOMPARE(FromWindowsColour(windows), colour);
}

QTEST_MAIN(TestDesktopSeam)
#include "tst_desktop_seam.moc"
