#include "../parameters/context_fixture.h"

#include "monitor/settings/pass_word_change_dialog.h"
#include "monitor/settings/pass_word_check_dialog.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/permissions_hold.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace kq;

namespace {

// The master pass word "BOSS" of an installation, hashed with 1000 iterations (Python's hashlib), far
// quicker to check than the built-in one.
const QByteArray kHashOfBoss =
    "kqpw1$1000$bWFzdGVyU0FMVDAwMDAwMA==$8GNtHD+oUUunwPlxKyUCET1DxrLn7wtpWxzhlCXzInw=";

// A window context over a CFG folder of the test's own, its KQ.PAS as given (null: none), with the
// master pass word "BOSS" unless the built-in one is asked for. The lock is on.
struct PassFixture : ContextFixture {
    QTemporaryDir cfg;
    std::unique_ptr<WindowContext> passContext;

    explicit PassFixture(const QByteArray& file, bool builtInMaster = false) {
        if (!file.isNull())
            writeFile(file);
        if (!builtInMaster) {
            QFile master(cfg.filePath("KQM.PAS"));
            QVERIFY(master.open(QIODevice::WriteOnly));
            master.write(kHashOfBoss);
        }
        passContext = std::make_unique<WindowContext>(
            WindowContext{state, meters, grids, *engine, desktop, cfg.path()});
        state.gLocked = true;
    }
    QString path() const { return cfg.filePath("KQ.PAS"); }
    void writeFile(const QByteArray& bytes) const {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray file() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Puts a pass word file of the given kind in place: its bytes, or, for "folder", "FIFO", "unreadable",
// "link" (to a file elsewhere that holds the bytes) and "in a folder that cannot be searched" (the CFG
// folder, which then hides every file in it), no usable file at all. False when the kind cannot be
// made here.
bool Place(const QString& path, const QString& kind, const QByteArray& bytes) {
    if (kind == "missing")
        return true;
    if (kind == "folder")
        return QDir().mkdir(path);
    if (kind == "FIFO")
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    const QString target = kind == "link" ? path + ".elsewhere" : path;
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    if (kind == "link")
        return QFile::link(target, path);
    if (kind == "in a folder that cannot be searched")
        return QFile::setPermissions(QFileInfo(path).path(),
                                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return kind != "unreadable" || QFile::setPermissions(path, QFileDevice::WriteOwner);
}

} // namespace

class TestPassDialogs : public QObject {
    Q_OBJECT
private slots:
    void checkDialogShowsAndMasks();
    void check_data();
    void check();
    void unusableFiles_data();
    void unusableFiles();
    void clearFileThatCannotBeReplacedIsTold();
    void changeDialogShowsAndMasks();
    void change_data();
    void change();
    void failedWriteIsReportedAndTheDialogStays();
    void cancelWritesNothing();
};

void TestPassDialogs::checkDialogShowsAndMasks() {
    PassFixture f(QByteArray{});
    frmKQ_PassChk dialog(*f.passContext);
    QCOMPARE(dialog.windowTitle(), QString("Check User"));
    QCOMPARE(dialog.Label1->text(), QString("first time : KQ"));
    QCOMPARE(dialog.txtPass->echoMode(), QLineEdit::Password);
    QStringList captions;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        captions << label->text();
    QVERIFY(captions.contains("PASSWORD"));
    QCOMPARE(dialog.btnOK->text(), QString("&OK"));
    QCOMPARE(dialog.btnCancel->text(), QString("&Cancel"));
}

void TestPassDialogs::check_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("typed"); // each followed by OK
    QTest::addColumn<int>("wrongMessages");
    QTest::addColumn<bool>("unlocked");
    const QByteArray none;
    QTest::newRow("first time") << none << QStringList{"KQ"} << 0 << true;
    QTest::newRow("master") << QByteArray("Furnace7\r\n") << QStringList{"QM_WORD"} << 0 << true;
    QTest::newRow("wrong case") << none << QStringList{"kq"} << 1 << false;
    QTest::newRow("wrong, then right")
        << QByteArray("Furnace7\r\n") << QStringList{"KQ", "Furnace7"} << 1 << true;
    QTest::newRow("empty pass word") << QByteArray("\r\n") << QStringList{""} << 0 << true;
    QTest::newRow("trailing blank missing") << QByteArray("pw \r\n") << QStringList{"pw"} << 1 << false;
}

void TestPassDialogs::check() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, typed);
    QFETCH(int, wrongMessages);
    QFETCH(bool, unlocked);
    PassFixture f(file, typed.contains("QM_WORD"));
    frmKQ_PassChk dialog(*f.passContext);
    dialog.show();
    for (const QString& text : typed) {
        Type(dialog.txtPass, text);
        dialog.btnOK->click();
    }
    QStringList expected;
    for (int i = 0; i < wrongMessages; ++i)
        expected << "inform|KQ|Wrong PASSWORD!!";
    QCOMPARE(f.desktop.messages, expected);
    QCOMPARE(f.state.gLocked, !unlocked);
    QCOMPARE(dialog.isVisible(), !unlocked);
    if (!unlocked)
        QCOMPARE(dialog.txtPass->text(), typed.last()); // kept for another try
    // Opened, a pass word kept in the clear is replaced by its hash; otherwise the file stays.
    if (unlocked && !file.isNull())
        QVERIFY2(f.file().startsWith("kqpw1$") && !f.file().contains("Furnace7"), f.file().constData());
    else
        QCOMPARE(f.file(), file.isNull() ? QByteArray() : file);
}

// A pass word file that is there but cannot be used opens nothing by a default. KQ.PAS stands for
// "Furnace7" and KQM.PAS for "BOSS" where each is sound.
void TestPassDialogs::unusableFiles_data() {
    QTest::addColumn<QString>("name"); // the file of the row; the other one is sound
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("opening"); // of Furnace7, KQ, QM_WORD and BOSS
    QTest::addColumn<QString>("notice");      // empty: none shown
    const QByteArray furnace = "Furnace7\r\n";
    const QByteArray boss = kHashOfBoss + "\r\n";
    const QString kqPas = "KQ.PAS could not be used (%1); only the master pass word opens the lock.";
    const QString kqmPas = "KQM.PAS could not be used (%1); no master pass word opens the lock.";
    const QString notText = "line 1 is not text";
    const QString link = "the path is a link, not a regular file";
    const QByteArray utf8Mark = "\xEF\xBB\xBF";
    const QString markOnly = "only a UTF-8 mark, no line 1";
    QTest::newRow("KQ missing") << "KQ.PAS"
                                << "missing" << QByteArray() << QStringList{"KQ", "BOSS"} << "";
    QTest::newRow("KQ zero bytes") << "KQ.PAS"
                                   << "bytes" << QByteArray("") << QStringList{"KQ", "BOSS"} << "";
    QTest::newRow("KQ line 1 damaged") << "KQ.PAS"
                                       << "bytes" << QByteArray("Furn\0ace7\r\n", 11) << QStringList{"BOSS"}
                                       << kqPas.arg("line 1 is not text");
    QTest::newRow("KQ junk") << "KQ.PAS"
                             << "bytes" << QByteArray("\x80\xFF\x01junk") << QStringList{"BOSS"}
                             << kqPas.arg("line 1 is not text");
    // An unfinished last character is no character: neither the text before it nor an empty file.
    QTest::newRow("KQ lone lead byte")
        << "KQ.PAS"
        << "bytes" << QByteArray("\x8E") << QStringList{"BOSS"} << kqPas.arg(notText);
    QTest::newRow("KQ lead byte after KQ")
        << "KQ.PAS"
        << "bytes" << QByteArray("KQ\x8E") << QStringList{"BOSS"} << kqPas.arg(notText);
    QTest::newRow("KQ line 2 damaged")
        << "KQ.PAS"
        << "bytes" << furnace + QByteArray("\x01\0junk\r\n", 7) << QStringList{"Furnace7", "BOSS"} << "";
    QTest::newRow("KQ folder") << "KQ.PAS"
                               << "folder" << QByteArray() << QStringList{"BOSS"}
                               << kqPas.arg("the path is a folder, not a regular file");
    QTest::newRow("KQ FIFO") << "KQ.PAS"
                             << "FIFO" << QByteArray() << QStringList{"BOSS"}
                             << kqPas.arg("the path is a FIFO, not a regular file");
    QTest::newRow("KQ unreadable") << "KQ.PAS"
                                   << "unreadable" << furnace << QStringList{"BOSS"}
                                   << kqPas.arg("Permission denied");
    QTest::newRow("KQ link to a file elsewhere")
        << "KQ.PAS"
        << "link" << furnace << QStringList{"BOSS"} << kqPas.arg(link);
    QTest::newRow("KQ UTF-8 with its mark")
        << "KQ.PAS"
        << "bytes" << utf8Mark + furnace << QStringList{"Furnace7", "BOSS"} << "";
    QTest::newRow("KQ only the UTF-8 mark")
        << "KQ.PAS"
        << "bytes" << utf8Mark << QStringList{"BOSS"} << kqPas.arg(markOnly);
    QTest::newRow("KQM missing") << "KQM.PAS"
                                 << "missing" << QByteArray() << QStringList{"Furnace7", "QM_WORD"} << "";
    QTest::newRow("KQM zero bytes") << "KQM.PAS"
                                    << "bytes" << QByteArray("") << QStringList{"Furnace7"}
                                    << kqmPas.arg("empty");
    QTest::newRow("KQM only the UTF-8 mark")
        << "KQM.PAS"
        << "bytes" << utf8Mark << QStringList{"Furnace7"} << kqmPas.arg(markOnly);
    // KQ.PAS holds "Furnace7" there, but no file in the folder can be looked at: neither "KQ" nor the
    // built-in master pass word may stand in for what cannot be read.
    QTest::newRow("both in a folder that cannot be searched")
        << "KQM.PAS"
        << "in a folder that cannot be searched" << boss << QStringList{}
        << kqPas.arg("Permission denied") + "\n" + kqmPas.arg("Permission denied");
    QTest::newRow("KQM lone lead byte")
        << "KQM.PAS"
        << "bytes" << QByteArray("\x8E") << QStringList{"Furnace7"} << kqmPas.arg(notText);
    QTest::newRow("KQM lead byte after the hash")
        << "KQM.PAS"
        << "bytes" << kHashOfBoss + "\x8E" << QStringList{"Furnace7"} << kqmPas.arg(notText);
    QTest::newRow("KQM trailing control byte") << "KQM.PAS"
                                               << "bytes" << kHashOfBoss + "\x1A\r\n"
                                               << QStringList{"Furnace7"} << kqmPas.arg("line 1 is not text");
    QTest::newRow("KQM in the clear") << "KQM.PAS"
                                      << "bytes" << QByteArray("BOSS\r\n") << QStringList{"Furnace7"}
                                      << kqmPas.arg("line 1 is not a sound pass word hash");
    QTest::newRow("KQM line 2 damaged")
        << "KQM.PAS"
        << "bytes" << boss + QByteArray("\0\r\n", 3) << QStringList{"Furnace7", "BOSS"} << "";
    QTest::newRow("KQM folder") << "KQM.PAS"
                                << "folder" << QByteArray() << QStringList{"Furnace7"}
                                << kqmPas.arg("the path is a folder, not a regular file");
    QTest::newRow("KQM FIFO") << "KQM.PAS"
                              << "FIFO" << QByteArray() << QStringList{"Furnace7"}
                              << kqmPas.arg("the path is a FIFO, not a regular file");
    QTest::newRow("KQM unreadable") << "KQM.PAS"
                                    << "unreadable" << boss << QStringList{"Furnace7"}
                                    << kqmPas.arg("Permission denied");
    QTest::newRow("KQM link to a file elsewhere")
        << "KQM.PAS"
        << "link" << boss << QStringList{"Furnace7"} << kqmPas.arg(link);
    QTest::newRow("KQM UTF-8 with its mark")
        << "KQM.PAS"
        << "bytes" << utf8Mark + boss << QStringList{"Furnace7", "BOSS"} << "";
}

void TestPassDialogs::unusableFiles() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, opening);
    QFETCH(QString, notice);
    // Each row as any user meets it: permissions stop the reads of root too.
    const PermissionsHold hold;
    QVERIFY(hold.active());
    for (const QString word : {"Furnace7", "KQ", "QM_WORD", "BOSS"}) {
        PassFixture f(name == "KQ.PAS" ? QByteArray() : QByteArray("Furnace7\r\n"), true);
        if (name == "KQ.PAS")
            QVERIFY(Place(f.cfg.filePath("KQM.PAS"), "bytes", kHashOfBoss));
        QVERIFY(Place(f.cfg.filePath(name), kind, bytes));
        const frmKQ_PassMdy change(*f.passContext);
        QCOMPARE(change.lblNotice->text(), notice);
        frmKQ_PassChk dialog(*f.passContext);
        dialog.show();
        QCOMPARE(dialog.lblNotice->isVisible(), !notice.isEmpty());
        QCOMPARE(dialog.lblNotice->text(), notice);
        // "first time : KQ" only while KQ.PAS gives a pass word: where it cannot be used, "KQ" is refused.
        QCOMPARE(dialog.Label1->isVisible(), opening.contains("KQ") || opening.contains("Furnace7"));
        Type(dialog.txtPass, word);
        dialog.btnOK->click();
        const bool opened = opening.contains(word);
        QVERIFY2(f.state.gLocked != opened, qPrintable(word));
        QCOMPARE(f.desktop.messages, opened ? QStringList()
                                            : QStringList{"inform|KQ|Wrong PASSWORD!!" +
                                                          (notice.isEmpty() ? QString() : "\n" + notice)});
        QVERIFY(QFile::setPermissions(f.cfg.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner));
    }
}

// The lock still lifts when the clear pass word cannot be replaced by its hash; the operator is told,
// and the old file stays.
void TestPassDialogs::clearFileThatCannotBeReplacedIsTold() {
    PassFixture f(QByteArray("Furnace7\r\n"));
    frmKQ_PassChk dialog(*f.passContext);
    dialog.show();
    Type(dialog.txtPass, "Furnace7");
    {
        FileSizeLimit full(20); // the hash line is longer
        QVERIFY(full.active());
        dialog.btnOK->click();
    }
    QVERIFY(!f.state.gLocked);
    QCOMPARE(f.desktop.messages.size(), 1);
    QVERIFY2(f.desktop.messages[0].startsWith("inform|KQ|The pass word could not be saved to " + f.path()),
             qPrintable(f.desktop.messages[0]));
    QCOMPARE(f.file(), QByteArray("Furnace7\r\n"));
}

void TestPassDialogs::changeDialogShowsAndMasks() {
    PassFixture f(QByteArray{});
    frmKQ_PassMdy dialog(*f.passContext);
    QCOMPARE(dialog.windowTitle(), QString("Password Change"));
    for (QLineEdit* box : {dialog.txtPass, dialog.txtPassNew, dialog.txtPassNew2})
        QCOMPARE(box->echoMode(), QLineEdit::Password);
    QStringList captions;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isHidden())
            captions << label->text();
    }
    QCOMPARE(captions, (QStringList{"Old PASSWORD", "New PASSWORD", "Confirm PASSWORD"}));
}

void TestPassDialogs::change_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("boxes"); // old, new, confirm
    QTest::addColumn<QString>("message");   // empty: saved and closed
    const QByteArray legacy("Furnace7\r\n");
    QTest::newRow("legacy upgraded") << legacy << QStringList{"Furnace7", "Kiln 42 ", "Kiln 42 "} << "";
    QTest::newRow("first time") << QByteArray() << QStringList{"KQ", "Kiln 42 ", "Kiln 42 "} << "";
    QTest::newRow("by the master") << legacy << QStringList{"QM_WORD", "Kiln 42 ", "Kiln 42 "} << "";
    QTest::newRow("to empty") << legacy << QStringList{"Furnace7", "", ""} << "";
    QTest::newRow("wrong old") << legacy << QStringList{"furnace7", "Kiln 42 ", "Kiln 42 "}
                               << "PASSWORD fail.";
    QTest::newRow("mismatch") << legacy << QStringList{"Furnace7", "Kiln 42 ", "Kiln 42"}
                              << "New PASSWORD fail.";
}

void TestPassDialogs::change() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    PassFixture f(file, boxes[0] == "QM_WORD");
    frmKQ_PassMdy dialog(*f.passContext);
    dialog.show();
    Type(dialog.txtPass, boxes[0]);
    Type(dialog.txtPassNew, boxes[1]);
    Type(dialog.txtPassNew2, boxes[2]);
    dialog.btnOK->click();

    const bool saved = message.isEmpty();
    QCOMPARE(f.desktop.messages, saved ? QStringList() : QStringList{"inform|KQ|" + message});
    QCOMPARE(dialog.isVisible(), !saved);
    QVERIFY(f.state.gLocked); // the change leaves the lock alone
    if (!saved) {
        QCOMPARE(f.file(), file);
        return;
    }
    const QByteArray written = f.file();
    QVERIFY2(written.startsWith("kqpw1$") && written.endsWith("\r\n") && written.count('\n') == 1,
             written.constData());
    // Words of six characters or more: a shorter one (the old "KQ") turns up in random Base64 by chance.
    for (const QString& clear : boxes + QStringList{"Furnace7"}) {
        if (clear.trimmed().size() >= 6)
            QVERIFY2(!written.contains(clear.trimmed().toUtf8()), written.constData());
    }
    // The next check takes the new pass word only.
    frmKQ_PassChk check(*f.passContext);
    check.show();
    Type(check.txtPass, boxes[0] == "KQ" ? "KQ" : "Furnace7");
    check.btnOK->click();
    QVERIFY(check.isVisible());
    Type(check.txtPass, boxes[1]);
    check.btnOK->click();
    QVERIFY(!check.isVisible());
    QVERIFY(!f.state.gLocked);
}

void TestPassDialogs::failedWriteIsReportedAndTheDialogStays() {
    PassFixture f(QByteArray{});
    QVERIFY(QDir(f.cfg.path()).mkdir("KQ.PAS")); // a folder where the file would go
    frmKQ_PassMdy dialog(*f.passContext);
    dialog.show();
    Type(dialog.txtPass, "BOSS"); // the folder is a damaged pass word file: only the master opens
    Type(dialog.txtPassNew, "next");
    Type(dialog.txtPassNew2, "next");
    dialog.btnOK->click();
    QCOMPARE(f.desktop.messages.size(), 1);
    QVERIFY2(f.desktop.messages[0].startsWith("inform|KQ|") && f.desktop.messages[0].contains(f.path()),
             qPrintable(f.desktop.messages[0]));
    QVERIFY(dialog.isVisible());
    QVERIFY(QFileInfo(f.path()).isDir());
    // The master pass word still lifts the lock, the new one does not.
    frmKQ_PassChk check(*f.passContext);
    check.show();
    Type(check.txtPass, "next");
    check.btnOK->click();
    QVERIFY(f.state.gLocked);
    Type(check.txtPass, "BOSS");
    check.btnOK->click();
    QVERIFY(!f.state.gLocked);
}

void TestPassDialogs::cancelWritesNothing() {
    PassFixture f(QByteArray("Furnace7\r\n"));
    frmKQ_PassMdy change(*f.passContext);
    change.show();
    Type(change.txtPass, "Furnace7");
    Type(change.txtPassNew, "next");
    Type(change.txtPassNew2, "next");
    change.btnCancel->click();
    QVERIFY(!change.isVisible());
    QCOMPARE(f.file(), QByteArray("Furnace7\r\n"));

    frmKQ_PassChk check(*f.passContext);
    check.show();
    Type(check.txtPass, "Furnace7");
    check.btnCancel->click();
    QVERIFY(!check.isVisible());
    QVERIFY(f.state.gLocked);
    QVERIFY(f.desktop.messages.isEmpty());
}

QTEST_MAIN(TestPassDialogs)
#include "tst_pass_dialogs.moc"
