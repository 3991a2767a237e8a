/*
 * Checks how a settings file is read: the file is split into lines at CRLF, decoded as code page
 * 949 or as UTF-8 after a byte-order mark, and turned away with a readable reason when a line is
 * too long, a line will not decode, or the path is not a readable regular file of bounded size.
 * Each case compares the problem text with what ReadSettingsFile returns and relies on its rule
 * that lines are present only when the problem is empty. The path cases build the obstacle inside
 * a temporary folder, read under a PermissionsHold, and undo any permission change so the folder
 * can be removed.
 */
#include "common/settings_file.h"

#include "tests/support/permissions_hold.h"
#include "tests/support/special_files.h"
#include "tests/support/test_bytes.h"

#include <QtTest>

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void lineLengthBound_data();
    void lineLengthBound();
    void decoding_data();
    void decoding();
    void unusableFileGivesTheReason_data();
    void unusableFileGivesTheReason();
};

void TestSettingsFile::lineLengthBound_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("problem");
    QTest::newRow("the longest line") << 4096 << "";
    QTest::newRow("one character more") << 4097 << "line 2 is longer than 4096 characters";
}

void TestSettingsFile::lineLengthBound() {
    QFETCH(int, length);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath("SetEnv.INI");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The short first line makes the refusal land on a line other than the first.
    file.write("O\t1\r\n" + QByteArray(length, 'a') + "\r\n");
    file.close();
    const kq::SettingsFile read = kq::ReadSettingsFile(path);
    QCOMPARE(read.problem, problem);
    // Lines are given only when no problem is reported, and then without their CRLF endings.
    QCOMPARE(read.lines.has_value(), problem.isEmpty());
    if (read.lines)
        QCOMPARE(*read.lines, QStringList({"O\t1", QString(length, u'a')}));
}

// Code page 949 unless the file starts with UTF-8's byte-order mark; a character cut off at the end makes
// the file no text, never a shorter or an empty one.
void TestSettingsFile::decoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("problem");                  // empty: read
    const QString ga = QString::fromUtf8("\xEA\xB0\x80");  // U+AC00, B0 A1 in code page 949
    const QString gag = QString::fromUtf8("\xEA\xB0\x82"); // U+AC02, 81 41: its second byte is a letter
    QTest::newRow("code page 949") << QByteArray("O\t\xB0\xA1\r\nO\t\x81\x41")
                                   << QStringList{"O\t" + ga, "O\t" + gag} << "";
    QTest::newRow("UTF-8 after its mark")
        << QByteArray("\xEF\xBB\xBFO\t\xEA\xB0\x80\r\nYes\r\n") << QStringList{"O\t" + ga, "Yes"} << "";
    // A file holding only the mark reads as no lines, not as an error.
    QTest::newRow("the mark alone") << QByteArray("\xEF\xBB\xBF") << QStringList{} << "";
    QTest::newRow("lone lead byte") << QByteArray("\x8E") << QStringList{} << "line 1 is not text";
    QTest::newRow("lead byte after KQ") << QByteArray("KQ\x8E") << QStringList{} << "line 1 is not text";
    // A lead byte with nothing after it fails even on the last line, which has no line break to
    // end it.
    QTest::newRow("lead byte ending the last line")
        << QByteArray("O\tA\r\nO\t\xB0\xA1\xB0") << QStringList{} << "line 2 is not text";
    QTest::newRow("lead byte after the last line break")
        << QByteArray("O\tA\r\n\xFE") << QStringList{} << "line 2 is not text";
    QTest::newRow("UTF-8 character cut off")
        << QByteArray("\xEF\xBB\xBFO\t\xEA\xB0") << QStringList{} << "line 1 is not text";
    // Once the mark is seen, the whole file is held to UTF-8; bytes that only code page 949 would
    // accept are refused rather than read the other way.
    QTest::newRow("code page 949 after a UTF-8 mark")
        << QByteArray("\xEF\xBB\xBFO\t\xB0\xA1\r\n") << QStringList{} << "line 1 is not text";
}

void TestSettingsFile::decoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath("SetEnv.INI");
    QVERIFY(WriteFileBytes(path, bytes));
    const kq::SettingsFile read = kq::ReadSettingsFile(path);
    QCOMPARE(read.problem, problem);
    QCOMPARE(read.lines.has_value(), problem.isEmpty());
    if (read.lines)
        QCOMPARE(*read.lines, lines);
}

// Only a path that names nothing is missing; whatever keeps a file that may be there from being read
// is the reason.
void TestSettingsFile::unusableFileGivesTheReason_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("missing");
    QTest::newRow("missing") << "missing"
                             << "not found" << true;
    QTest::newRow("link to a device") << "device"
                                      << "the path is a device, not a regular file" << false;
    QTest::newRow("FIFO") << "FIFO"
                          << "the path is a FIFO, not a regular file" << false;
    QTest::newRow("folder") << "folder"
                            << "the path is a folder, not a regular file" << false;
    // A link whose target is gone still names something, so it is not counted as missing; the
    // system's own error text is the reason.
    QTest::newRow("link to nothing") << "dangling"
                                     << "No such file or directory" << false;
    QTest::newRow("one byte past 1 MB") << "large"
                                        << "larger than 1024 KB" << false;
    QTest::newRow("folder that cannot be searched") << "unsearchable"
                                                    << "Permission denied" << false;
    QTest::newRow("path through a file") << "through a file"
                                         << "Not a directory" << false;
}

void TestSettingsFile::unusableFileGivesTheReason() {
    QFETCH(QString, what);
    QFETCH(QString, problem);
    QFETCH(bool, missing);
    QTemporaryDir dir;
    // For the "through a file" row, the folder is made a regular file, so opening a path beneath
    // it fails with "Not a directory".
    const QString folder = dir.filePath(what == "through a file" ? "CFG.txt" : "CFG");
    const QString path = folder + "/XAngle.CFG";
    if (what == "through a file")
        QVERIFY(WriteFileBytes(folder, "0\r\n"));
    else
        QVERIFY(QDir().mkdir(folder));
    if (what == "device")
        QVERIFY(PlaceAt(Placed::DeviceLink, path, dir.path()));
    else if (what == "FIFO")
        QVERIFY(PlaceAt(Placed::Fifo, path, dir.path()));
    else if (what == "folder")
        QVERIFY(PlaceAt(Placed::Folder, path, dir.path()));
    else if (what == "dangling")
        QVERIFY(QFile::link(dir.filePath("gone"), path));
    else if (what == "unsearchable")
        QVERIFY(WriteFileBytes(path, "0\r\n"));
    if (what == "large") {
        QFile file(path);
        // One byte over kMaxSettingsFileBytes is enough to be refused as too large.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(kq::kMaxSettingsFileBytes + 1));
    }
    const QFileDevice::Permissions searchable =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // The file written above is readable itself; only the folder loses its search bit, so the read
    // fails during the path lookup with "Permission denied".
    if (what == "unsearchable")
        QVERIFY(QFile::setPermissions(folder, searchable & ~QFileDevice::ExeOwner));
    kq::SettingsFile read;
    {
        // As any user meets it: permissions stop the reads of root too.
        const PermissionsHold hold;
        QVERIFY(hold.active());
        read = kq::ReadSettingsFile(path);
    }
    // Search permission is put back before the comparisons, since a failing QCOMPARE returns at
    // once, and without that bit the temporary folder's contents could not be removed.
    if (what == "unsearchable")
        QVERIFY(QFile::setPermissions(folder, searchable));
    QCOMPARE(read.problem, problem);
    QCOMPARE(read.missing, missing);
    // Every unusable path, missing or not, leaves the lines unset.
    QVERIFY(!read.lines);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
