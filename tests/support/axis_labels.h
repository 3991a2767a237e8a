#pragma once

#include <QtTest>
#include <qcustomplot.h>

namespace kq::test {

// The axis shows exactly `labels`, and each one is the value at its tick with `decimals` decimals.
inline void CompareAxisLabels(const QCPAxis& axis, int decimals, const QStringList& labels) {
    const QVector<QString> shown = axis.tickVectorLabels();
    QCOMPARE(QStringList(shown.begin(), shown.end()), labels);
    const QVector<double> ticks = axis.tickVector();
    QCOMPARE(ticks.size(), labels.size());
    for (int i = 0; i < ticks.size(); ++i)
        QCOMPARE(QString::number(ticks[i], 'f', decimals), labels[i]);
}

} // namespace kq::test
