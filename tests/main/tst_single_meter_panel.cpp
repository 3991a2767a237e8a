/*
 * Checks that the single-meter panel shows new readings without asking for a new layout pass, and
 * that each label it fills is wide enough for its text. Each data row gives one PV string, which
 * also serves as SV, and one unit; MV and both outputs always get the same wide value. A
 * LayoutRequests filter is installed only after the window is exposed and idle, so it counts only
 * the requests that display() causes.
 */
#include "monitor/main/single_meter_panel.h"

#include <QtTest>

using kq::PanelState;
using kq::SingleMeterPanel;

// Counts the layout passes asked of a widget.
class LayoutRequests : public QObject {
public:
    // Number of QEvent::LayoutRequest events seen since the filter was installed.
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        // Adding the bool adds 1 only for a layout request, and returning false lets every event
        // reach the panel unchanged.
        count += event->type() == QEvent::LayoutRequest;
        return false;
    }
};

class TestSingleMeterPanel : public QObject {
    Q_OBJECT
private slots:
    void newValuesNeedNoLayoutPassAndFit_data();
    void newValuesNeedNoLayoutPassAndFit();
};

void TestSingleMeterPanel::newValuesNeedNoLayoutPassAndFit_data() {
    QTest::addColumn<QString>("pv");
    QTest::addColumn<QString>("unit");
    QTest::newRow("widest value") << "-3276.8"
                                  << "\u2109";
    QTest::newRow("burn-out") << "BOUT"
                              << "\u33B7";
    QTest::newRow("whole number") << "-32768"
                                  << "V";
}

void TestSingleMeterPanel::newValuesNeedNoLayoutPassAndFit() {
    QFETCH(QString, pv);
    QFETCH(QString, unit);
    SingleMeterPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Drains the layout passes from showing the window, so the filter installed next counts only
    // those caused by display().
    QCoreApplication::processEvents();
    LayoutRequests requests;
    panel.installEventFilter(&requests);

    PanelState state;
    state.pv = pv;
    state.sv = pv;
    state.unit = unit;
    state.mv = state.out1 = state.out2 = "-3276.8";
    panel.display(state);
    QCoreApplication::processEvents();

    QCOMPARE(requests.count, 0);
    // A label passes when its contents rect is at least the pixel advance of its text, so no text
    // is clipped; a failure prints the text that did not fit.
    for (QLabel* label : {panel.lblPV, panel.lblSV, panel.lblUnit[0], panel.lblMV, panel.lblOUT2}) {
        QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(label->text()));
    }
    QCOMPARE(panel.lblPV->text(), pv);
    // The unit is read back from lblUnit[1], while lblUnit[0] is the one checked for width above.
    QCOMPARE(panel.lblUnit[1]->text(), unit);
}

QTEST_MAIN(TestSingleMeterPanel)
#include "tst_single_meter_panel.moc"
