/*
 * Checks the conversion of a Windows-style filter, "description|patterns" pairs, into the Qt form,
 * "description (patterns)" joined by two semicolons.
 */
#include "common/file_filter.h"

#include <QtTest>

class TestFileFilter : public QObject {
    Q_OBJECT
private slots:
    void qtForm_data();
    void qtForm();
};

void TestFileFilter::qtForm_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one pattern") << "KQ Data(*.KQD)|*.KQD"
                                 << "KQ Data (*.KQD *.kqd)";
    QTest::newRow("small letters already") << "Text|*.txt"
                                           << "Text (*.txt)";
    QTest::newRow("patterns and filters") << "Sheets (*.XLS;*.csv)|*.XLS;*.csv|All Files|*.*"
                                          << "Sheets (*.XLS *.csv *.xls);;All Files (*.*)";
    QTest::newRow("description without patterns") << "KQ Data|*.KQD|Orphan"
                                                  << "KQ Data (*.KQD *.kqd)";
    QTest::newRow("empty") << ""
                           << "";
}

// Names on Linux are case-sensitive: a file saved as "kq_01.kqd" must still be offered.
void TestFileFilter::qtForm() {
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(kq::QtFileFilter(filter), expected);
}

QTEST_MAIN(TestFileFilter)
#include "tst_file_filter.moc"
