#include "link_fixture.h"

#include "common/grid_table_model.h"
#include "tests/support/protocol_names.h"

#include <QAbstractItemModelTester>
#include <QtTest>

// What a view of the Communication Data View is told while frames are logged: rows appended up to the
// cap, then the rows moving up by one as a change of their cells, and never a reset.
class TestCommLogModel : public QObject {
    Q_OBJECT
private slots:
    void framesAppendRowsWithoutReset();
    void atTheCapTheOldestRowMakesRoom();
};

namespace {

// "first-last" of every rows signal a spy caught.
QStringList Ranges(const QSignalSpy& spy) {
    QStringList ranges;
    for (const QList<QVariant>& signal : spy)
        ranges << QString("%1-%2").arg(signal[1].toInt()).arg(signal[2].toInt());
    return ranges;
}

} // namespace

void TestCommLogModel::framesAppendRowsWithoutReset() {
    LinkFixture f(kq::kProtocolModbusRtu);
    kq::GridTableModel model(&f.commLog);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelAboutToBeReset);

    f.logFrame(u"SEND", QByteArray::fromHex("010300000002C40B"));
    f.logFrame(u"RECV", QByteArray::fromHex("0103"));

    QCOMPARE(Ranges(inserted), (QStringList{"0-0", "1-1"}));
    QCOMPARE(removed.count(), 0);
    QCOMPARE(reset.count(), 0);
    // One notice per frame, for exactly its byte cells.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed[1][0].toModelIndex(), model.index(1, 0));
    QCOMPARE(changed[1][1].toModelIndex(), model.index(1, 1));
    QCOMPARE(model.headerData(1, Qt::Vertical).toString(), QString("RECV"));
    QCOMPARE(model.data(model.index(0, 7)).toString(), QString("0B"));
}

void TestCommLogModel::atTheCapTheOldestRowMakesRoom() {
    LinkFixture f;
    for (int i = 0; i < kq::kCommLogMaxRows; ++i)
        f.logFrame(u"SEND", QByteArray::number(i));
    kq::GridTableModel model(&f.commLog);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    f.logFrame(u"RECV", QByteArray("new"));

    // The rows stay; their cells change, which a screen reader holding cells costs nothing more.
    QCOMPARE(removed.count(), 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed[0][0].toModelIndex(), model.index(0, 0));
    QCOMPARE(changed[0][1].toModelIndex(), model.index(499, kq::kCommLogByteColumns - 1));
    QCOMPARE(changed[1][0].toModelIndex(), model.index(499, 0));
    QCOMPARE(model.rowCount(), kq::kCommLogMaxRows);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString("1"));
    QCOMPARE(model.headerData(499, Qt::Vertical).toString(), QString("RECV"));
    QCOMPARE(model.data(model.index(499, 2)).toString(), QString("w"));
}

QTEST_MAIN(TestCommLogModel)
#include "tst_comm_log_model.moc"
