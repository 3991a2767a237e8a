/*
 * Tests the Data Save Setting dialog: how it loads SaveData.INI or falls back to the settings in
 * use, how its boxes limit what is typed, and what OK and Cancel do to the file and the shared
 * settings. Each test builds a fresh fixture in a temporary folder with a HOME of its own, may
 * write the file, then opens the dialog. It drives the dialog with keys, clicks and the fake
 * desktop's folder choice. The file and the settings in use are read back afterwards. Every
 * refusal must leave both as they were, with the dialog open and one message shown.
 */
#include "../common/fake_desktop.h"

#include "monitor/core/settings/data_save_config.h"
#include "monitor/link/polling_engine.h"
#include "monitor/settings/data_save_dialog.h"
#include "tests/support/fake_serial_port.h"
#include "tests/support/test_bytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using kq::frmKQ_S_DSave;

namespace {

// Eight CRLF-ended lines in the order the dialog shows them: save, interval, unit, folder, file
// stem, check box, hour and minute.
const QByteArray kFile = "Yes\r\n5\r\nsec\r\nC:\\KQ_DATA\r\nRUN\r\n0\r\n6\r\n30\r\n";

// Korean text comes from the input method, not as key presses.
void TypeThroughInputMethod(QWidget* widget, const QString& text) {
    // Only a commit string is set, so the text is inserted at once with no preedit shown.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// A program folder with its CFG folder and HOME of its own, the shared state holding settings other
// than the file's, and the dialog's context around them.
struct DSaveFixture {
    QTemporaryDir dir;
    kq::KqState state;
    kq::MeterModel meters;
    kq::MainGrids grids;
    kq::FakeSerialPort port;
    FakeDesktop desktop;
    std::unique_ptr<kq::PollingEngine> engine;
    std::unique_ptr<kq::WindowContext> context;
    std::unique_ptr<frmKQ_S_DSave> dialog;

    DSaveFixture() {
        // HOME points into the temporary folder, so data folders the dialog makes under HOME stay
        // inside it.
        QDir(dir.path()).mkdir("home");
        qputenv("HOME", home().toLocal8Bit());
        state.gComm = &port;
        // Differs from kFile in each field, so each row shows which source the dialog read; true
        // shows as a checked box and as 1 among the lines.
        state.saveSettings = {"No", 2, "min", "D:\\InUse", "USE", true, 1, 2};
        engine = std::make_unique<kq::PollingEngine>(state);
        kq::FeedMainGrids(*engine, state, meters, grids);
        context = std::make_unique<kq::WindowContext>(
            kq::WindowContext{state, meters, grids, *engine, desktop, cfg()});
    }
    // Nothing here creates these folders; writeFile makes CFG, and the load must make whatever
    // else it needs.
    QString program() const { return dir.filePath("program"); }
    QString cfg() const { return dir.filePath("program/CFG"); }
    QString home() const { return dir.filePath("home"); }
    QString file() const { return cfg() + "/SaveData.INI"; }

    void writeFile(const QByteArray& bytes) {
        QVERIFY(QDir().mkpath(cfg()));
        QVERIFY(WriteFileBytes(file(), bytes));
    }
    // Replaces any earlier dialog, so a second call loads the file again as a fresh dialog would.
    frmKQ_S_DSave& open() {
        dialog = std::make_unique<frmKQ_S_DSave>(*context, program());
        dialog->show();
        return *dialog;
    }
    // What the dialog shows, box by box.
    QStringList shown() const {
        const frmKQ_S_DSave& d = *dialog;
        return {d.cmbSave->currentText(), d.txtSaveInterval->text(),
                d.cmbUnit->currentText(), d.lblFolder->text(),
                d.txtFName->text(),       d.chbDSaveF->isChecked() ? "checked" : "unchecked",
                d.txtDayHH->text(),       d.txtDayMM->text(),
                d.lblMSG->text()};
    }
    // The settings in use as the file's lines, for comparing with what was written or kept.
    QStringList inUse() const { return DataSaveLines(state.saveSettings); }
};

class TestFrmKqSDSave : public QObject {
    Q_OBJECT
private slots:
    void loadShowsTheFileElseTheSettingsInUse_data();
    void loadShowsTheFileElseTheSettingsInUse();
    void typingKeepsTheBoxesWithinTheirLimits_data();
    void typingKeepsTheBoxesWithinTheirLimits();
    void okWritesTheFileAndTakesTheSettings();
    void refusedOkChangesNothing_data();
    void refusedOkChangesNothing();
    void cancelChangesNothing();
};

void TestFrmKqSDSave::loadShowsTheFileElseTheSettingsInUse_data() {
    QTest::addColumn<QByteArray>("file"); // null: missing, and no CFG folder either
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("dataFolder"); // created by the load, below the program folder or HOME
    const QStringList fromFile{
        "Yes", "5", "sec", "C:\\KQ_DATA", "RUN", "unchecked", "6", "30", "-. Meter = 1 :  _01.DAT"};
    const QStringList inUse{
        "No", "2", "min", "D:\\InUse", "USE", "checked", "1", "2", "-. Meter = 1 :  _01_YYYYMMDD.DAT"};
    // The load makes the data folder: C:\KQ_DATA and D:\InUse end up as KQ_DATA and InUse under
    // HOME.
    QTest::newRow("the file") << kFile << fromFile << "home/KQ_DATA";
    // A file one line short is not used at all; the settings in use are shown instead.
    QTest::newRow("seven lines") << QByteArray("Yes\r\n5\r\nsec\r\nC:\\KQ_DATA\r\nRUN\r\n0\r\n6\r\n") << inUse
                                 << "home/InUse";
    QTest::newRow("missing") << QByteArray() << inUse << "home/InUse";
    // Entries that match no list item exactly are not taken: yes shows No, and Min shows sec. The
    // relative folder is made below the program folder, and 1 checks the box.
    QTest::newRow("relative folder, texts outside the lists")
        << QByteArray("yes\r\n5\r\nMin\r\nDATA\r\nRUN\r\n1\r\n6\r\n30\r\n")
        << QStringList{"No",   "5",   "sec",
                       "DATA", "RUN", "checked",
                       "6",    "30",  "-. Meter = 1 :  _01_YYYYMMDD.DAT"}
        << "program/DATA";
}

void TestFrmKqSDSave::loadShowsTheFileElseTheSettingsInUse() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, shown);
    QFETCH(QString, dataFolder);
    DSaveFixture f;
    // With no file, only the program folder exists, so the load must create CFG itself.
    if (!file.isNull())
        f.writeFile(file);
    else
        QVERIFY(QDir().mkpath(f.program()));
    const QStringList before = f.inUse();
    f.open();
    QCOMPARE(f.dialog->windowTitle(), QString("Data Save Setting"));
    QCOMPARE(f.shown(), shown);
    QVERIFY(QFileInfo(f.cfg()).isDir());
    QVERIFY(QFileInfo(f.dir.filePath(dataFolder)).isDir());
    // Loading shows values without taking them into the settings in use, and leaves the file's
    // bytes untouched.
    QCOMPARE(f.inUse(), before);
    QCOMPARE(ReadFileBytes(f.file()), file.isNull() ? QByteArray() : file);
}

// Keys typed into a box: what the box shows after each key.
void TestFrmKqSDSave::typingKeepsTheBoxesWithinTheirLimits_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("shown");
    // The interval is clamped: 7 then 5 would give 75, shown as 60, and 0 shows as 1; a letter is
    // dropped.
    QTest::newRow("interval 75") << "interval"
                                 << "75" << QStringList{"7", "60"};
    QTest::newRow("interval 0") << "interval"
                                << "0" << QStringList{"1"};
    QTest::newRow("interval letters") << "interval"
                                      << "4x" << QStringList{"4", "4"};
    // Hour and minute refuse the key that would go out of range instead of clamping: 24 stays 2,
    // and 60 stays 6.
    QTest::newRow("hour 24") << "hour"
                             << "24" << QStringList{"2", "2"};
    QTest::newRow("hour 23") << "hour"
                             << "23" << QStringList{"2", "23"};
    QTest::newRow("minute 60") << "minute"
                               << "60" << QStringList{"6", "6"};
    QTest::newRow("minute 59") << "minute"
                               << "59" << QStringList{"5", "59"};
}

void TestFrmKqSDSave::typingKeepsTheBoxesWithinTheirLimits() {
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QStringList, shown);
    DSaveFixture f;
    f.writeFile(kFile);
    frmKQ_S_DSave& d = f.open();
    QLineEdit* edit = box == "interval" ? d.txtSaveInterval : box == "hour" ? d.txtDayHH : d.txtDayMM;
    // Selecting all first makes the first key replace the loaded value.
    edit->selectAll();
    QStringList seen;
    for (const QChar key : keys) {
        QTest::keyClicks(edit, QString(key));
        seen << edit->text();
    }
    QCOMPARE(seen, shown);
    const int field = box == "interval" ? kq::DataSaveForm::SaveInterval
                      : box == "hour"   ? kq::DataSaveForm::DayHH
                                        : kq::DataSaveForm::DayMM;
    // The form behind the dialog must agree with the last text the box shows.
    QCOMPARE(d.form().text(kq::DataSaveForm::Field(field)), shown.last());

    // Emptying the interval box shows 1.
    if (box == "interval") {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString("1"));
    }
}

void TestFrmKqSDSave::okWritesTheFileAndTakesTheSettings() {
    DSaveFixture f;
    f.writeFile(kFile);
    const QString chosen = f.dir.filePath("chosen");
    f.desktop.folderPath = chosen;
    frmKQ_S_DSave& d = f.open();

    // One step down from the loaded Yes and sec.
    QTest::keyClick(d.cmbSave, Qt::Key_Down); // "No"
    QTest::keyClick(d.cmbUnit, Qt::Key_Down); // "min"
    d.txtSaveInterval->selectAll();
    QTest::keyClicks(d.txtSaveInterval, "15");
    // The click asks the desktop for a folder, starting at the resolved data folder under HOME,
    // and shows the path the desktop returns.
    d.lblFolder->click();
    QCOMPARE(f.desktop.fileRequests, QStringList{"folder|Folder Select|" + f.home() + "/KQ_DATA"});
    QCOMPARE(d.lblFolder->text(), chosen);
    d.txtFName->selectAll();
    TypeThroughInputMethod(d.txtFName, QString::fromUtf8("가열로"));
    // Loaded unchecked, so one click checks the box, and the sample names gain a date part.
    d.chbDSaveF->click();
    QCOMPARE(d.lblMSG->text(), QString("-. Meter = 1 :  _01_YYYYMMDD.DAT"));
    QCOMPARE(d.lblMSG2->text(), QString("-. Meter = 99 :  _99_YYYYMMDD.DAT"));
    d.txtDayHH->selectAll();
    QTest::keyClicks(d.txtDayHH, "23");
    d.txtDayMM->selectAll();
    QTest::keyClicks(d.txtDayMM, "5");

    // With every value valid, OK writes the file, takes the eight values into the settings in use
    // and makes the chosen folder.
    d.btnOK->click();
    QCOMPARE(f.desktop.messages, QStringList());
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // The folder goes through toLocal8Bit, and the checked box is written as 1.
    QCOMPARE(ReadFileBytes(f.file()), "No\r\n15\r\nmin\r\n" + chosen.toLocal8Bit() +
                                          "\r\n\xB0\xA1\xBF\xAD\xB7\xCE\r\n1\r\n23\r\n5\r\n");
    QCOMPARE(f.inUse(),
             (QStringList{"No", "15", "min", chosen, QString::fromUtf8("가열로"), "1", "23", "5"}));
    QVERIFY(QFileInfo(chosen).isDir());
    // Loading again shows what was saved, the check box checked.
    f.open();
    QCOMPARE(f.shown(), (QStringList{"No", "15", "min", chosen, QString::fromUtf8("가열로"), "checked", "23",
                                     "5", "-. Meter = 1 :  _01_YYYYMMDD.DAT"}));
}

// Each refusal and each failure is told, keeps the dialog open, and leaves the file on disk and the
// settings in use as they were.
void TestFrmKqSDSave::refusedOkChangesNothing_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message"); // the start of it
    // The folder line is empty, so OK finds no folder chosen.
    const QByteArray noFolder = "Yes\r\n5\r\nsec\r\n\r\nRUN\r\n0\r\n6\r\n30\r\n";
    QTest::newRow("no folder") << noFolder << ""
                               << "저장폴더를 선택하시오.";
    // The stem: rows clear the box and type what follows the colon; an empty stem, or one holding
    // a separator or .., is refused before anything is written.
    QTest::newRow("stem emptied") << kFile << "stem:"
                                  << "파일명을 입력하시오.";
    QTest::newRow("stem a/b") << kFile << "stem:a/b"
                              << "The file name \"a/b\" must not contain \"/\", \"\\\", \":\" or \"..\".";
    QTest::newRow("stem ..") << kFile << "stem:.."
                             << "The file name \"..\" must not contain";
    // The folder: rows hand the desktop a path relative to the temporary folder and click the
    // folder label.
    QTest::newRow("folder that cannot be created")
        << kFile << "folder:missing/DATA"
        << "Data folder \"{dir}/missing/DATA\" could not be created.";
    // The file is moved to kept and a folder takes its place, so the write fails while the old
    // bytes stay readable in kept.
    QTest::newRow("SaveData.INI cannot be replaced") << kFile << "file is a folder"
                                                     << "{file} could not be written (";
    // Written through, the link would have put the settings in the file it points to (as root, a device).
    QTest::newRow("SaveData.INI is a link")
        << kFile << "file is a link"
        << "{file} could not be written (the path is a link, not a regular file)";
    // With CFG removed there is no old file to compare; only the message, the open dialog and the
    // settings in use are checked.
    QTest::newRow("CFG folder gone") << kFile << "CFG gone"
                                     << "{file} could not be written (";
    // Going by the row name, a folder name the file's code page cannot hold; the write is refused.
    QTest::newRow("folder outside code page 949")
        << kFile << QString::fromUtf8("folder:DATA\xF0\x9F\x94\xA5") << "{file} could not be written (";
}

void TestFrmKqSDSave::refusedOkChangesNothing() {
    QFETCH(QByteArray, file);
    QFETCH(QString, action);
    QFETCH(QString, message);
    DSaveFixture f;
    f.writeFile(file);
    frmKQ_S_DSave& d = f.open();
    const QStringList before = f.inUse();
    if (action.startsWith("stem:")) {
        d.txtFName->selectAll();
        QTest::keyClick(d.txtFName, Qt::Key_Backspace);
        QTest::keyClicks(d.txtFName, action.mid(5));
    } else if (action.startsWith("folder:")) {
        f.desktop.folderPath = f.dir.filePath(action.mid(7));
        d.lblFolder->click();
    } else if (action == "file is a folder") {
        QVERIFY(QFile::rename(f.file(), f.cfg() + "/kept"));
        QVERIFY(QDir().mkdir(f.file()));
    } else if (action == "file is a link") {
        QVERIFY(QFile::rename(f.file(), f.cfg() + "/kept"));
        QVERIFY(QFile::link(f.cfg() + "/kept", f.file()));
    } else if (action == "CFG gone") {
        QVERIFY(QDir(f.cfg()).removeRecursively());
    }

    d.btnOK->click();
    // Exactly one message: the refusal is not followed by a second box.
    QCOMPARE(f.desktop.messages.size(), 1);
    // The placeholders are filled here because the temporary paths are known only at run time; the
    // file path uses native separators, as the message does.
    message.replace("{dir}", f.dir.path()).replace("{file}", QDir::toNativeSeparators(f.file()));
    const QString expected = "inform|Data Save Setting|" + message;
    // Only the start is compared, since several messages go on with a reason after the opening
    // parenthesis.
    QVERIFY2(f.desktop.messages.first().startsWith(expected), qPrintable(f.desktop.messages.first()));
    QVERIFY(d.isVisible());
    QCOMPARE(f.inUse(), before);
    // Where the file was moved aside, kept must hold the original bytes.
    if (action == "file is a folder" || action == "file is a link")
        QCOMPARE(ReadFileBytes(f.cfg() + "/kept"), file);
    else if (action != "CFG gone")
        QCOMPARE(ReadFileBytes(f.file()), file);
}

void TestFrmKqSDSave::cancelChangesNothing() {
    DSaveFixture f;
    f.writeFile(kFile);
    f.desktop.folderPath = f.dir.filePath("chosen");
    frmKQ_S_DSave& d = f.open();
    const QStringList before = f.inUse();
    // Changes the save box, the folder and the stem, so that Cancel has something to discard.
    QTest::keyClick(d.cmbSave, Qt::Key_Down);
    d.lblFolder->click();
    d.txtFName->selectAll();
    QTest::keyClicks(d.txtFName, "NEW");
    d.btnCancel->click();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(!d.isVisible());
    QCOMPARE(ReadFileBytes(f.file()), kFile);
    QCOMPARE(f.inUse(), before);
    // Picking a folder only names it; neither the pick nor Cancel creates it.
    QVERIFY(!QFileInfo::exists(f.dir.filePath("chosen")));
    // The folder the load made stays.
    QVERIFY(QFileInfo(f.home() + "/KQ_DATA").isDir());
}

QTEST_MAIN(TestFrmKqSDSave)
#include "tst_frm_kq_s_dsave.moc"
