/*
 * Checks two helpers for a status bar: ShareStatusRoom splits a width among panels, and FitNotice
 * shortens a notice until a given test says it fits. Each StatusPanelNeed pairs the width of a
 * panel's text with the least width the panel keeps. Room left after every text is whole goes to
 * the panel at the stretching index, and a shortfall is shared in proportion to text width, never
 * below a least. FitNotice first cuts the middle folders of each path to "…", then cuts paths down
 * to their file names, and then drops trailing words and clauses.
 */
#include "common/status_room.h"

#include <QtTest>

using namespace kq;

Q_DECLARE_METATYPE(QVector<StatusPanelNeed>)

class TestStatusRoom : public QObject {
    Q_OBJECT
private slots:
    void roomGoesToThePanelsByWhatTheySay_data();
    void roomGoesToThePanelsByWhatTheySay();
    void noticeKeepsItsFileAndReason_data();
    void noticeKeepsItsFileAndReason();
};

void TestStatusRoom::roomGoesToThePanelsByWhatTheySay_data() {
    QTest::addColumn<int>("room");
    QTest::addColumn<QVector<StatusPanelNeed>>("panels");
    QTest::addColumn<int>("stretching");
    QTest::addColumn<QVector<int>>("widths");
    // A port panel of 100, the line messages (stretching), the settings and recording notices.
    QTest::newRow("all whole, the rest to the line messages")
        << 1000 << QVector<StatusPanelNeed>{{100, 100}, {300, 160}, {0, 0}, {200, 160}} << 1
        << QVector<int>{100, 700, 0, 200};
    // The room equals the sum of the text widths, 100 + 300 + 200, so each panel gets exactly its
    // text and the stretching panel gets nothing extra.
    QTest::newRow("exactly whole") << 600 << QVector<StatusPanelNeed>{{100, 100}, {300, 160}, {200, 160}} << 1
                                   << QVector<int>{100, 300, 200};
    // Traced: 700 less the port panel's 100 leaves 600, shared 400 : 800 as 200 and 400. The empty
    // panel's least of 0 keeps it at 0.
    QTest::newRow("an empty panel takes none, the others share by their texts")
        << 700 << QVector<StatusPanelNeed>{{100, 100}, {0, 0}, {400, 160}, {800, 160}} << 1
        << QVector<int>{100, 0, 200, 400};
    // Traced: 600 is left after the port panel. A share of 170 out of 1670 would be about 61,
    // below the least of 160, so that panel takes 160 and the remaining 440 is shared 600 : 900 as
    // 176 and 264.
    QTest::newRow("a short notice keeps its least, the long ones share the rest")
        << 700 << QVector<StatusPanelNeed>{{100, 100}, {600, 160}, {170, 160}, {900, 160}} << 1
        << QVector<int>{100, 176, 160, 264};
    // The leasts add up to 420, more than the 300 of room, so the widths overrun the room rather
    // than fall below a least.
    QTest::newRow("less room than the leasts: each its least")
        << 300 << QVector<StatusPanelNeed>{{100, 100}, {600, 160}, {900, 160}} << 1
        << QVector<int>{100, 160, 160};
    QTest::newRow("a short text is its own least")
        << 300 << QVector<StatusPanelNeed>{{100, 100}, {50, 50}, {900, 160}} << 1
        << QVector<int>{100, 50, 160};
    // A stretching index of -1 names no panel. Sharing 100 three ways gives 33 each, and the one
    // pixel left goes to the first panel.
    QTest::newRow("rounding leaves no pixel unused")
        << 100 << QVector<StatusPanelNeed>{{100, 0}, {100, 0}, {100, 0}} << -1 << QVector<int>{34, 33, 33};
}

void TestStatusRoom::roomGoesToThePanelsByWhatTheySay() {
    QFETCH(int, room);
    QFETCH(QVector<StatusPanelNeed>, panels);
    QFETCH(int, stretching);
    QFETCH(QVector<int>, widths);
    QCOMPARE(ShareStatusRoom(room, panels, stretching), widths);
}

// Measured in characters: a text fits when it has at most `room` of them.
void TestStatusRoom::noticeKeepsItsFileAndReason_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("shown");
    const QString fifo =
        "Data not saved: /home/operator/furnace/KQ_DATA/KQ_03.KQD: the path is a FIFO, not a "
        "regular file. Records lost: KQ_03.KQD 2, KQ_05.KQD 1.";
    QTest::newRow("whole") << fifo << 1000 << fifo;
    // At 122 characters only "operator/furnace" gives way; the first folder stays, and so do the
    // last folder and the file name.
    QTest::newRow("the path's middle goes first")
        << fifo << 122
        << "Data not saved: /home/…/KQ_DATA/KQ_03.KQD: the path is a FIFO, not a regular file. Records lost: "
           "KQ_03.KQD 2, KQ_05.KQD 1.";
    QTest::newRow("down to the file's name") << fifo << 114
                                             << "Data not saved: /home/…/KQ_03.KQD: the path is a FIFO, not "
                                                "a regular file. Records lost: KQ_03.KQD "
                                                "2, KQ_05.KQD 1.";
    // Once the path is at its least, words are dropped from the end and the ellipsis follows the
    // last whole word kept.
    QTest::newRow("then the end, after whole words")
        << fifo << 90
        << "Data not saved: /home/…/KQ_03.KQD: the path is a FIFO, not a regular file. Records lost:…";
    QTest::newRow("every path of the text")
        << "Data not saved: /srv/a/b/DATA/KQ_01.KQD: the folder /srv/a/b/DATA cannot be created." << 75
        << "Data not saved: /srv/…/KQ_01.KQD: the folder /srv/…/DATA cannot be created.";
    QTest::newRow("a quoted path, a home folder")
        << "the data folder \"~/x/y/z/KQ_DATA\" must not contain \"..\"" << 51
        << "the data folder \"~/…/KQ_DATA\" must not contain \"..\"";
    QTest::newRow("a settings file and its reason")
        << "KQ.PAS could not be used (the path is a link, not a regular file); only the master pass word "
           "opens "
           "the lock."
        << 67 << "KQ.PAS could not be used (the path is a link, not a regular file)…";
    const QString twoFiles =
        "GrpMaxX.CFG could not be written (Permission denied); nothing was changed. KQ.PAS "
        "could not be used (line 1 is not text); only the master pass word opens the lock.";
    // The clause after the first reason is replaced by "…" so that the second file's name and
    // reason still show.
    QTest::newRow("what was done gives way before the next file")
        << twoFiles << 100
        << "GrpMaxX.CFG could not be written (Permission denied)… KQ.PAS could not be used (line 1 is not "
           "text)…";
    // Without a leading folder the name is treated as a plain word, so only the end of the text is
    // cut.
    QTest::newRow("a name without folders is no path")
        << "KQ_DATA/KQ_01.KQD is a FIFO" << 21 << "KQ_DATA/KQ_01.KQD is…";
    // The first word is kept whole with the ellipsis, even past the room, so the result is never
    // empty.
    QTest::newRow("a first word wider than the room")
        << "Permission_denied_for_the_file here" << 5 << "Permission_denied_for_the_file…";
}

void TestStatusRoom::noticeKeepsItsFileAndReason() {
    QFETCH(QString, text);
    QFETCH(int, room);
    QFETCH(QString, shown);
    // The fit test here counts characters, so room is a number of characters, not pixels.
    QCOMPARE(FitNotice(text, [room](const QString& candidate) { return candidate.size() <= room; }), shown);
}

QTEST_APPLESS_MAIN(TestStatusRoom)
#include "tst_status_room.moc"
