#pragma once

#include <QtTest>

// The outcomes a set-point dialog must not take: a reply or a give-up delivered for another dialog's
// id, or for no window at all.
inline void AddForeignOutcomeRows() {
    QTest::addColumn<bool>("givenUp");
    QTest::addColumn<bool>("noWindow");
    QTest::newRow("reply for another dialog") << false << false;
    QTest::newRow("reply for no window") << false << true;
    QTest::newRow("give-up for another dialog") << true << false;
    QTest::newRow("give-up for no window") << true << true;
}
