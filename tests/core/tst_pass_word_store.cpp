/*
 * Tests PassWordStore, which reads the pass word file KQ.PAS and the master file KQM.PAS from the
 * folder it is given. A line is either a legacy clear pass word or a "kqpw1$iterations$salt$key"
 * hash with base64 salt and key. CheckPassWord compares the typed text with the first line and
 * with the master. SavePassWord and ReplaceClearFile write a freshly salted hash line, and
 * ValidatePassChange returns the message a change dialog shows. Each test works in its own
 * temporary folder, so no file carries over between tests.
 */
#include "monitor/core/settings/pass_word_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace kq;

namespace {

// Made with Python's hashlib.pbkdf2_hmac('sha256', word, salt, 1000, 32), independently of the code.
const QByteArray kHashOfPwBlank =
    "kqpw1$1000$c2FsdHNhbHQxMjM0NTY3OA==$Q8c1GsgyjjLoep2AR+dFC6b09y67DmcuRK9UlV6T7QI=";
const QByteArray kHashOfBoss =
    "kqpw1$1000$bWFzdGVyU0FMVDAwMDAwMA==$8GNtHD+oUUunwPlxKyUCET1DxrLn7wtpWxzhlCXzInw=";
const QByteArray kHashOfEmpty =
    "kqpw1$1000$ZW1wdHlzYWx0MDAwMDAwMA==$zjdsuVBfWjKnGnjSaAy8lz/t06t9tkx4Ciu4mNUmy2M=";
// "BOSS" with the shortest salt taken, eight bytes.
const QByteArray kHashOfBossShortSalt =
    "kqpw1$1000$c2FsdHNhbHQ=$dm+KEd/zF81lzGyIOy+BsHJQuKEAqxH9AOajo4gAbUg=";

// The mode bits of a file, as "0600".
QString ModeOf(const QString& path) {
    // Zero-initialised. If stat fails the result is "none", so a missing file shows as a mismatch
    // rather than a mode.
    struct stat st {};
    // Keeps the nine permission bits and prints them in octal, padded to three digits after a
    // leading 0. Owner read and write gives "0600".
    return ::stat(QFile::encodeName(path).constData(), &st) == 0
               ? QStringLiteral("0%1").arg(st.st_mode & 0777, 3, 8, QLatin1Char('0'))
               : QStringLiteral("none");
}

// The temporary folder is removed with the struct. write fails the test if the file cannot be
// opened, and read returns empty bytes for a missing file.
struct CfgFolder {
    QTemporaryDir dir;
    QString path() const { return dir.path(); }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

class TestPassWordStore : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
    void validateChange_data();
    void validateChange();
    void changeReplacesALegacyClearFileByAHash();
    void changeToTheEmptyPassWord();
    void failedWriteKeepsTheOldPassWord();
    void hashLines_data();
    void hashLines();
    void savedFileIsOwnerOnly();
    void clearFileReplacedAtTheFirstCheck();
};

// The built-in master pass word takes a full-strength hash to check; where a row is not about it, an
// installation's master pass word "BOSS", cheaper to check, stands in its place.
void TestPassWordStore::check_data() {
    QTest::addColumn<QByteArray>("file");   // KQ.PAS; null: no file
    QTest::addColumn<QByteArray>("master"); // KQM.PAS; null: no file
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    const QByteArray none;
    // The master hash as a file line. Where master is none, there is no KQM.PAS and the built-in
    // QM_WORD is the master.
    const QByteArray boss = kHashOfBoss + "\r\n";
    // With no KQ.PAS, exactly "KQ" opens, and not its lower-case form.
    QTest::newRow("no file, KQ") << none << boss << "KQ" << true;
    QTest::newRow("no file, kq") << none << boss << "kq" << false;
    QTest::newRow("no file, empty") << none << boss << "" << false;
    // Without KQM.PAS, QM_WORD opens, matched exactly with no trailing blank.
    QTest::newRow("no file, QM_WORD") << none << none << "QM_WORD" << true;
    QTest::newRow("no file, qm_word") << none << none << "qm_word" << false;
    QTest::newRow("no file, QM_WORD blank") << none << none << "QM_WORD " << false;
    // A non-null empty array writes a zero-byte file, which acts like no file. An empty first line
    // makes the empty pass word, and later lines are ignored.
    QTest::newRow("zero bytes, KQ") << QByteArray("") << boss << "KQ" << true;
    QTest::newRow("empty first line, empty") << QByteArray("\r\nsecond\r\n") << boss << "" << true;
    QTest::newRow("empty first line, KQ") << QByteArray("\r\n") << boss << "KQ" << false;
    // Only the first line counts. CRLF or LF ends it, and the comparison keeps case and trailing
    // blanks.
    QTest::newRow("legacy clear, right")
        << QByteArray("Furnace7\r\nignored\r\n") << boss << "Furnace7" << true;
    QTest::newRow("legacy clear, case") << QByteArray("Furnace7\r\n") << boss << "furnace7" << false;
    QTest::newRow("legacy clear, second line")
        << QByteArray("Furnace7\r\nignored\r\n") << boss << "ignored" << false;
    QTest::newRow("legacy clear, LF only") << QByteArray("Furnace7\n") << boss << "Furnace7" << true;
    QTest::newRow("legacy clear, KQ") << QByteArray("Furnace7\r\n") << boss << "KQ" << false;
    QTest::newRow("legacy clear, QM_WORD") << QByteArray("Furnace7\r\n") << none << "QM_WORD" << true;
    QTest::newRow("legacy clear with blank, blank") << QByteArray("pw \r\n") << boss << "pw " << true;
    QTest::newRow("legacy clear with blank, none") << QByteArray("pw \r\n") << boss << "pw" << false;
    // A hash line is checked by deriving a key from the typed text, so typing the line itself
    // fails.
    QTest::newRow("hash, right") << kHashOfPwBlank + "\r\n" << boss << "pw " << true;
    QTest::newRow("hash, no trailing blank") << kHashOfPwBlank + "\r\n" << boss << "pw" << false;
    QTest::newRow("hash, the hash text itself") << kHashOfPwBlank + "\r\n"
                                                << boss << QString(kHashOfPwBlank) << false;
    QTest::newRow("hash of empty, empty") << kHashOfEmpty + "\r\n" << boss << "" << true;
    QTest::newRow("hash of empty, KQ") << kHashOfEmpty + "\r\n" << boss << "KQ" << false;
    // A file past the settings bounds is a damaged pass word file: nothing but the master opens.
    QTest::newRow("control characters, KQ") << QByteArray("a\x01b\r\n") << boss << "KQ" << false;
    QTest::newRow("control characters, BOSS") << QByteArray("a\x01b\r\n") << boss << "BOSS" << true;
    // 5000 bytes with no line end form a single overlong line.
    QTest::newRow("overlong line, KQ") << QByteArray(5000, 'x') << boss << "KQ" << false;
    // A 200-character line is past the bounds, so even its own text fails.
    QTest::newRow("overlong typed") << QByteArray(200, 'x') + "\r\n" << boss << QString(200, 'x') << false;
    // The longest pass word there is, and one character more, which could never be typed.
    QTest::newRow("longest clear") << QByteArray(127, 'x') + "\r\n" << boss << QString(127, 'x') << true;
    QTest::newRow("longest clear, KQ") << QByteArray(127, 'x') + "\r\n" << boss << "KQ" << false;
    // A 128-character line marks the file damaged: neither the full text, its first 127
    // characters, nor "KQ" opens.
    QTest::newRow("one more, typed") << QByteArray(128, 'x') + "\r\n" << boss << QString(128, 'x') << false;
    QTest::newRow("one more, cut") << QByteArray(128, 'x') + "\r\n" << boss << QString(127, 'x') << false;
    QTest::newRow("one more, KQ") << QByteArray(128, 'x') + "\r\n" << boss << "KQ" << false;
    // The master pass word as a setting.
    QTest::newRow("master set, its word") << none << boss << "BOSS" << true;
    QTest::newRow("master set, QM_WORD") << none << boss << "QM_WORD" << false;
    QTest::newRow("master in clear, ignored") << none << QByteArray("BOSS\r\n") << "BOSS" << false;
    QTest::newRow("master in clear, no default") << none << QByteArray("BOSS\r\n") << "QM_WORD" << false;
    QTest::newRow("master in clear, own word") << none << QByteArray("BOSS\r\n") << "KQ" << true;
}

void TestPassWordStore::check() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, master);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    CfgFolder cfg;
    if (!file.isNull())
        cfg.write("KQ.PAS", file);
    if (!master.isNull())
        cfg.write("KQM.PAS", master);
    // Constructed once from the folder and checked as const.
    const PassWordStore store(cfg.path());
    QCOMPARE(store.CheckPassWord(typed), accepted);
    // Reading never creates nor changes the file.
    QCOMPARE(QFile::exists(cfg.dir.filePath("KQ.PAS")), !file.isNull());
    QCOMPARE(cfg.read("KQ.PAS"), file.isNull() ? QByteArray() : file);
}

void TestPassWordStore::validateChange_data() {
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("newWord");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    // KQ.PAS holds "Furnace7" and KQM.PAS the BOSS hash. An empty message lets the change go
    // ahead.
    QTest::newRow("right") << "Furnace7"
                           << "next"
                           << "next"
                           << "";
    // The master also passes as the old pass word.
    QTest::newRow("master as old") << "BOSS"
                                   << "next"
                                   << "next"
                                   << "";
    QTest::newRow("wrong old") << "furnace7"
                               << "next"
                               << "next"
                               << "PASSWORD fail.";
    // A wrong old word is reported even when new and confirm also differ, so the old word is
    // checked first.
    QTest::newRow("wrong old and mismatch") << "KQ"
                                            << "next"
                                            << "nexT"
                                            << "PASSWORD fail.";
    QTest::newRow("mismatch") << "Furnace7"
                              << "next"
                              << "nexT"
                              << "New PASSWORD fail.";
    // New and confirm are compared exactly, trailing blank included.
    QTest::newRow("mismatch by a blank") << "Furnace7"
                                         << "next "
                                         << "next"
                                         << "New PASSWORD fail.";
    // An empty new pass word is allowed.
    QTest::newRow("both empty") << "Furnace7"
                                << ""
                                << ""
                                << "";
    QTest::newRow("longest new") << "Furnace7" << QString(127, 'n') << QString(127, 'n') << "";
    // 128 characters is past the longest pass word and is refused with the new-word message.
    QTest::newRow("one more than the longest")
        << "Furnace7" << QString(128, 'n') << QString(128, 'n') << "New PASSWORD fail.";
}

void TestPassWordStore::validateChange() {
    QFETCH(QString, old);
    QFETCH(QString, newWord);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    CfgFolder cfg;
    cfg.write("KQ.PAS", "Furnace7\r\n");
    cfg.write("KQM.PAS", kHashOfBoss);
    const PassWordStore store(cfg.path());
    QCOMPARE(store.ValidatePassChange(old, newWord, confirm), message);
}

void TestPassWordStore::changeReplacesALegacyClearFileByAHash() {
    CfgFolder cfg;
    cfg.write("KQ.PAS", "Furnace7\r\n");
    PassWordStore store(cfg.path());
    QString error;
    // The trailing blank is part of the saved word, and a success leaves error empty.
    QVERIFY(store.SavePassWord("Kiln 42 ", &error));
    QVERIFY(error.isEmpty());

    const QByteArray bytes = cfg.read("KQ.PAS");
    // Saved hashes carry 60000 iterations, against the 1000 of the test constants. The file is one
    // CRLF-ended line.
    QVERIFY2(bytes.startsWith("kqpw1$60000$"), bytes.constData());
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count("\r\n"), 1);
    // The bytes contain none of these: the new word with or without its blank, the old clear word,
    // or the built-in master.
    for (const QByteArray clear : {"Kiln 42", "Kiln", "Furnace7", "QM_WORD"})
        QVERIFY2(!bytes.contains(clear), bytes.constData());

    // Both the store that saved and one that loads the file afresh take only the new pass word.
    QVERIFY(store.CheckPassWord("Kiln 42 "));
    const PassWordStore reloaded(cfg.path());
    QVERIFY(reloaded.CheckPassWord("Kiln 42 "));
    QVERIFY(!reloaded.CheckPassWord("Kiln 42"));
    QVERIFY(!reloaded.CheckPassWord("Furnace7"));
    // There is no KQM.PAS here, so QM_WORD still opens.
    QVERIFY(reloaded.CheckPassWord("QM_WORD"));

    // A second change salts afresh: the same pass word gives another line.
    QVERIFY(store.SavePassWord("Kiln 42 ", &error));
    QVERIFY(cfg.read("KQ.PAS") != bytes);
}

void TestPassWordStore::changeToTheEmptyPassWord() {
    CfgFolder cfg;
    cfg.write("KQM.PAS", kHashOfBoss);
    PassWordStore store(cfg.path());
    // "KQ" passes as the old word because there is no KQ.PAS.
    QVERIFY(store.ValidatePassChange("KQ", "", "").isEmpty());
    // A null error pointer is allowed.
    QVERIFY(store.SavePassWord("", nullptr));
    const PassWordStore reloaded(cfg.path());
    QVERIFY(reloaded.CheckPassWord(""));
    QVERIFY(!reloaded.CheckPassWord("KQ"));
}

void TestPassWordStore::failedWriteKeepsTheOldPassWord() {
    CfgFolder cfg;
    const QString missing = cfg.dir.filePath("no such folder");
    QVERIFY(QDir(cfg.path()).mkdir("KQ.PAS")); // a folder where the file would go
    cfg.write("KQM.PAS", kHashOfBoss);
    // Two failures: a folder that does not exist, and a folder where KQ.PAS is itself a folder. In
    // both the error names the file's path.
    for (const QString& folder : {missing, cfg.path()}) {
        PassWordStore store(folder);
        QString error;
        QVERIFY(!store.SavePassWord("next", &error));
        QVERIFY2(error.contains(folder + "/KQ.PAS"), qPrintable(error));
        // The pass words stay as they were: "KQ" with no file, the master's alone with a folder.
        QCOMPARE(store.CheckPassWord("KQ"), folder == missing);
        QVERIFY(!store.CheckPassWord("next"));
    }
    // The failed save creates neither the missing folder nor a file in place of the KQ.PAS folder.
    QVERIFY(!QFileInfo::exists(missing));
    QVERIFY(QFileInfo(cfg.dir.filePath("KQ.PAS")).isDir());
}

// A line that names the hash scheme must be a sound hash: otherwise the file is damaged, and neither
// the line's own text nor "KQ" opens the lock. None makes a check run long.
void TestPassWordStore::hashLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("hash");
    // Only the first two rows are sound, and the shortest salt of eight bytes is still taken.
    QTest::newRow("valid") << QString(kHashOfBoss) << true;
    QTest::newRow("shortest salt") << QString(kHashOfBossShortSalt) << true;
    QTest::newRow("salt a byte short")
        << QString(kHashOfBossShortSalt).replace("c2FsdHNhbHQ=", "c2FsdHNhbA==") << false;
    QTest::newRow("other prefix") << QString(kHashOfBoss).replace("kqpw1", "kqpw2") << false;
    // 1000001 iterations is refused, so no line can make a check derive that many rounds. 0 and -5
    // are refused too.
    QTest::newRow("too many iterations") << QString(kHashOfBoss).replace("$1000$", "$1000001$") << false;
    QTest::newRow("no iterations") << QString(kHashOfBoss).replace("$1000$", "$0$") << false;
    QTest::newRow("negative iterations") << QString(kHashOfBoss).replace("$1000$", "$-5$") << false;
    // Dropping characters from the key makes it too short.
    QTest::newRow("short key") << QString(kHashOfBoss).replace("8GNtHD+o", "") << false;
    QTest::newRow("bad base64") << QString(kHashOfBoss).replace("8GNt", "8G!t") << false;
    // The salt field is left empty while the key stays.
    QTest::newRow("empty salt") << "kqpw1$1000$$" + QString(kHashOfBoss).section('$', 3) << false;
    // A trailing '$' adds a fifth field.
    QTest::newRow("extra field") << QString(kHashOfBoss) + "$" << false;
}

void TestPassWordStore::hashLines() {
    QFETCH(QString, line);
    QFETCH(bool, hash);
    // ParsePassWordHash gives a value only for a sound line.
    QCOMPARE(ParsePassWordHash(line).has_value(), hash);
    CfgFolder cfg;
    cfg.write("KQ.PAS", line.toLatin1() + "\r\n");
    // KQM.PAS holds the hash of "pw ", so "pw " is the master in every row.
    cfg.write("KQM.PAS", kHashOfPwBlank);
    const PassWordStore store(cfg.path());
    QVERIFY(!store.CheckPassWord(line));
    QVERIFY(!store.CheckPassWord("KQ"));
    // "BOSS" opens only when the line is a sound hash of it. A damaged line also sets the problem
    // text, which is otherwise empty.
    QCOMPARE(store.CheckPassWord("BOSS"), hash);
    QVERIFY(store.CheckPassWord("pw "));
    QCOMPARE(store.problem(), hash ? QString()
                                   : "KQ.PAS could not be used (line 1 is not a sound pass word hash); "
                                     "only the master pass word opens the lock.");
}

// Created or replaced, the pass word file is readable by its owner alone.
void TestPassWordStore::savedFileIsOwnerOnly() {
    CfgFolder cfg;
    const QString path = cfg.dir.filePath("KQ.PAS");
    PassWordStore store(cfg.path());
    // A newly created file gets mode 0600.
    QVERIFY(store.SavePassWord("Kiln 42", nullptr));
    QCOMPARE(ModeOf(path), QString("0600"));
    // Loosened to 0644 so that the next save must tighten it again.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther));
    QCOMPARE(ModeOf(path), QString("0644"));
    QVERIFY(store.SavePassWord("Kiln 43", nullptr));
    QCOMPARE(ModeOf(path), QString("0600"));
}

void TestPassWordStore::clearFileReplacedAtTheFirstCheck() {
    CfgFolder cfg;
    const QString path = cfg.dir.filePath("KQ.PAS");
    cfg.write("KQM.PAS", kHashOfBoss);
    {
        // No file: "KQ" is no clear file, and none is made.
        PassWordStore store(cfg.path());
        // With no file, the call succeeds and writes nothing.
        QVERIFY(store.ReplaceClearFile(nullptr));
        QVERIFY(!QFileInfo::exists(path));
    }
    cfg.write("KQ.PAS", "Furnace7\r\nsecond\r\n");
    PassWordStore store(cfg.path());
    // The clear first line is checked before it is replaced.
    QVERIFY(store.CheckPassWord("Furnace7"));
    QString error;
    // Rewrites the clear first line as a hash and drops the second line.
    QVERIFY(store.ReplaceClearFile(&error));
    QVERIFY(error.isEmpty());
    const QByteArray bytes = cfg.read("KQ.PAS");
    QVERIFY2(bytes.startsWith("kqpw1$60000$") && bytes.endsWith("\r\n") && bytes.count('\n') == 1,
             bytes.constData());
    QVERIFY2(!bytes.contains("Furnace7"), bytes.constData());
    QCOMPARE(ModeOf(path), QString("0600"));
    const PassWordStore reloaded(cfg.path());
    // A fresh store still opens with "Furnace7", now through the hash, and "KQ" no longer opens.
    QVERIFY(reloaded.CheckPassWord("Furnace7"));
    QVERIFY(!reloaded.CheckPassWord("KQ"));
    // A hash is not written again.
    PassWordStore hashed(cfg.path());
    // A file already holding a hash is left byte for byte.
    QVERIFY(hashed.ReplaceClearFile(nullptr));
    QCOMPARE(cfg.read("KQ.PAS"), bytes);
}

QTEST_GUILESS_MAIN(TestPassWordStore)
#include "tst_pass_word_store.moc"
