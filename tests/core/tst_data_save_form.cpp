/*
 * Drives DataSaveForm the way its dialog would. Loaded settings are shown as field texts, typed
 * edits are checked, list fields take only their exact entries, and the example file names follow
 * the daily check box. accept() then either gives the settings to save or names the field it
 * refuses and why. Outcome() turns each result into one string, so every row compares a single
 * value.
 */
#include "monitor/core/forms/data_save_form.h"

#include <QtTest>

using kq::DataSaveForm;

namespace {

const QString kProgram = "/opt/kq";

// The form over the settings "Yes", 5 sec, C:\KQ_DATA, "RUN", daily at 06:30.
DataSaveForm Form() {
    // Built again on every call, so each test starts from the same field texts.
    return DataSaveForm(kq::DataSaveSettings{"Yes", 5, "sec", "C:\\KQ_DATA", "RUN", true, 6, 30}, kProgram);
}

// What OK gives: the file's lines joined by "|", or "refused <field>: <message>".
QString Outcome(const DataSaveForm& form) {
    // The number printed for a refusal is the form's Field value; the rows below use 3 for the
    // folder and 4 for the stem.
    const DataSaveForm::Outcome outcome = form.accept();
    if (!outcome.settings)
        return QString("refused %1: %2").arg(outcome.refusedField).arg(outcome.message);
    // The daily flag shows as 1 or 0, the same as in the file.
    return kq::DataSaveLines(*outcome.settings).join('|');
}

} // namespace

class TestDataSaveForm : public QObject {
    Q_OBJECT
private slots:
    void loadShowsTheListEntriesTheTextsMean_data();
    void loadShowsTheListEntriesTheTextsMean();
    void editChecks_data();
    void editChecks();
    void listsTakeOnlyTheirEntries();
    void examplesFollowTheCheckBox();
    void ok_data();
    void ok();
};

// "save" and "shownUnit" are the list entries the form shows. A text that does not exactly match
// an entry, by case or by being empty, shows as the first entry: "No" and "sec".
void TestDataSaveForm::loadShowsTheListEntriesTheTextsMean_data() {
    QTest::addColumn<QString>("enable");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("shownUnit");
    QTest::newRow("list texts") << "Yes"
                                << "min"
                                << "Yes"
                                << "min";
    QTest::newRow("list texts 2") << "No"
                                  << "sec"
                                  << "No"
                                  << "sec";
    QTest::newRow("other case") << "yes"
                                << "MIN"
                                << "No"
                                << "sec";
    QTest::newRow("empty") << ""
                           << ""
                           << "No"
                           << "sec";
}

void TestDataSaveForm::loadShowsTheListEntriesTheTextsMean() {
    QFETCH(QString, enable);
    QFETCH(QString, unit);
    QFETCH(QString, save);
    QFETCH(QString, shownUnit);
    // Interval 12, folder, stem and times 23:59 have no list, so they are shown as loaded.
    const DataSaveForm form(kq::DataSaveSettings{enable, 12, unit, "D:\\Data", "KQ", false, 23, 59},
                            kProgram);
    const QStringList texts{form.text(DataSaveForm::Save),  form.text(DataSaveForm::SaveInterval),
                            form.text(DataSaveForm::Unit),  form.text(DataSaveForm::Folder),
                            form.text(DataSaveForm::FName), form.text(DataSaveForm::DayHH),
                            form.text(DataSaveForm::DayMM)};
    QCOMPARE(texts, (QStringList{save, "12", shownUnit, "D:\\Data", "KQ", "23", "59"}));
    QVERIFY(!form.daily());
}

// A non-null "shown" means edit() returns true and the field then reads "shown". The interval is
// clamped into 1..60, so "0", "" and "00" become "1", and "61" and a 20-digit number become "60".
// An in-range "05" keeps its text. Signs, letters, points and non-ASCII digits are refused. Hours
// take 0..23 and minutes 0..59 without clamping. An empty hour is kept, but three digits or a
// trailing blank are refused. Save, Unit and Folder cannot be typed at all.
void TestDataSaveForm::editChecks_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // null: refused, the old text stays
    // A null QString, which the rows use for an edit that must be refused.
    const QString refused;
    const struct {
        int field;
        const char* typed;
        const char* shown;
    } rows[] = {
        {DataSaveForm::SaveInterval, "1", "1"},
        {DataSaveForm::SaveInterval, "60", "60"},
        {DataSaveForm::SaveInterval, "0", "1"},
        {DataSaveForm::SaveInterval, "61", "60"},
        {DataSaveForm::SaveInterval, "75", "60"},
        {DataSaveForm::SaveInterval, "", "1"},
        {DataSaveForm::SaveInterval, "00", "1"},
        {DataSaveForm::SaveInterval, "05", "05"},
        {DataSaveForm::SaveInterval, "99999999999999999999", "60"},
        {DataSaveForm::SaveInterval, "-5", nullptr},
        {DataSaveForm::SaveInterval, "5a", nullptr},
        {DataSaveForm::SaveInterval, "2.5", nullptr},
        {DataSaveForm::SaveInterval, "\xEF\xBC\x95", nullptr}, // a full-width 5
        {DataSaveForm::DayHH, "0", "0"},
        {DataSaveForm::DayHH, "23", "23"},
        {DataSaveForm::DayHH, "24", nullptr},
        {DataSaveForm::DayHH, "", ""},
        {DataSaveForm::DayHH, "007", nullptr},
        {DataSaveForm::DayHH, "-1", nullptr},
        {DataSaveForm::DayMM, "0", "0"},
        {DataSaveForm::DayMM, "59", "59"},
        {DataSaveForm::DayMM, "60", nullptr},
        {DataSaveForm::DayMM, "5 ", nullptr},
        {DataSaveForm::FName, "", ""},
        {DataSaveForm::Save, "Yes", nullptr},
        {DataSaveForm::Unit, "min", nullptr},
        {DataSaveForm::Folder, "/data", nullptr},
    };
    for (const auto& row : rows)
        QTest::addRow("field %d \"%s\"", row.field, row.typed)
            << row.field << QString::fromUtf8(row.typed) << (row.shown ? QString(row.shown) : refused);
    // A stem of exactly kMaxFileNameLength characters is accepted, and one more character makes
    // the edit fail.
    const QString longest(DataSaveForm::kMaxFileNameLength, u'K');
    QTest::newRow("stem of the longest length") << int(DataSaveForm::FName) << longest << longest;
    QTest::newRow("stem one longer") << int(DataSaveForm::FName) << longest + "K" << refused;
}

void TestDataSaveForm::editChecks() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    DataSaveForm form = Form();
    // Kept so that a refused edit can be shown to leave the text unchanged.
    const QString before = form.text(DataSaveForm::Field(field));
    QCOMPARE(form.edit(DataSaveForm::Field(field), typed), !shown.isNull());
    QCOMPARE(form.text(DataSaveForm::Field(field)), shown.isNull() ? before : shown);
}

// choose() accepts only an exact entry of that field's own list. "yes" fails on case, "sec"
// belongs to Unit, and FName has no list. The outcome shows only the two accepted choices changed
// from Form().
void TestDataSaveForm::listsTakeOnlyTheirEntries() {
    DataSaveForm form = Form();
    QVERIFY(form.choose(DataSaveForm::Save, "No"));
    QVERIFY(!form.choose(DataSaveForm::Save, "yes"));
    QVERIFY(!form.choose(DataSaveForm::Save, "sec"));
    QVERIFY(form.choose(DataSaveForm::Unit, "min"));
    QVERIFY(!form.choose(DataSaveForm::Unit, "MIN"));
    QVERIFY(!form.choose(DataSaveForm::FName, "No"));
    QCOMPARE(Outcome(form), QString("No|5|min|C:\\KQ_DATA|RUN|1|6|30"));
}

// The meter number is shown with two digits, and the _YYYYMMDD date part appears only while daily
// is set. Clearing it also writes the daily line as 0.
void TestDataSaveForm::examplesFollowTheCheckBox() {
    DataSaveForm form = Form();
    QCOMPARE(form.exampleFirst(), QString("-. Meter = 1 :  _01_YYYYMMDD.DAT"));
    QCOMPARE(form.exampleLast(), QString("-. Meter = 99 :  _99_YYYYMMDD.DAT"));
    form.setDaily(false);
    QCOMPARE(form.exampleFirst(), QString("-. Meter = 1 :  _01.DAT"));
    QCOMPARE(form.exampleLast(), QString("-. Meter = 99 :  _99.DAT"));
    QCOMPARE(Outcome(form), QString("Yes|5|sec|C:\\KQ_DATA|RUN|0|6|30"));
}

void TestDataSaveForm::ok_data() {
    QTest::addColumn<QString>(
        "folder"); // null: as loaded; "" cannot be chosen, so it stands for a cleared one
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("outcome");
    const QString asLoaded;
    // The message tail for a refused stem. The full text quotes the stem first, as built at the
    // loop below.
    const QString stemRule = "must not contain \"/\", \"\\\", \":\" or \"..\".";
    QTest::newRow("as loaded") << asLoaded << "RUN"
                               << "6"
                               << "Yes|5|sec|C:\\KQ_DATA|RUN|1|6|30";
    // An empty hour text becomes 0 in the output. Blanks inside the folder and the stem are kept.
    QTest::newRow("chosen folder, empty hour reads 0") << "/srv/kq data"
                                                       << "Furnace 2"
                                                       << ""
                                                       << "Yes|5|sec|/srv/kq data|Furnace 2|1|0|30";
    QTest::newRow("relative folder") << "DATA"
                                     << "KQ"
                                     << "23"
                                     << "Yes|5|sec|DATA|KQ|1|23|30";
    // The folder is checked before the stem, so with both empty the refusal names field 3.
    QTest::newRow("no folder") << ""
                               << "RUN"
                               << "6"
                               << "refused 3: 저장폴더를 선택하시오.";
    QTest::newRow("no folder, no stem") << ""
                                        << ""
                                        << "6"
                                        << "refused 3: 저장폴더를 선택하시오.";
    QTest::newRow("no stem") << asLoaded << ""
                             << "6"
                             << "refused 4: 파일명을 입력하시오.";
    // Any stem with a slash, a backslash, a colon or ".." is refused, while "KQ.1" with one dot
    // passes.
    for (const char* stem : {"a/b", "a\\b", "C:KQ", "..", "KQ..1"})
        QTest::addRow("stem %s", stem)
            << asLoaded << stem << "6" << QString("refused 4: The file name \"%1\" %2").arg(stem, stemRule);
    QTest::newRow("stem with one dot") << asLoaded << "KQ.1"
                                       << "6"
                                       << "Yes|5|sec|C:\\KQ_DATA|KQ.1|1|6|30";
    // The message shows the folder the way the form resolved it: "C:\KQ\..\Windows" becomes the
    // home path followed by "/KQ/../Windows".
    QTest::newRow("folder with ..") << "C:\\KQ\\..\\Windows"
                                    << "KQ"
                                    << "6"
                                    << "refused 3: The data folder \"" + QDir::homePath() +
                                           "/KQ/../Windows\" must not contain \"..\".";
    // 1024 characters is the limit: "/" plus 1024 characters is refused, and "/" plus 1023 is
    // accepted.
    QTest::newRow("folder of 1025 characters")
        << "/" + QString(1024, u'd') << "KQ"
        << "6"
        << "refused 3: The folder name is longer than 1024 characters.";
    QTest::newRow("folder of 1024 characters") << "/" + QString(1023, u'd') << "KQ"
                                               << "6"
                                               << "Yes|5|sec|/" + QString(1023, u'd') + "|KQ|1|6|30";
}

void TestDataSaveForm::ok() {
    QFETCH(QString, folder);
    QFETCH(QString, stem);
    QFETCH(QString, hour);
    QFETCH(QString, outcome);
    // An empty, non-null folder cannot be chosen, so that row builds the form over settings with
    // an empty folder instead.
    DataSaveForm form =
        !folder.isNull() && folder.isEmpty()
            ? DataSaveForm(kq::DataSaveSettings{"Yes", 5, "sec", "", "RUN", true, 6, 30}, kProgram)
            : Form();
    form.chooseFolder(folder);
    // Both edits must succeed here, so any refusal in these rows comes from accept().
    QVERIFY(form.edit(DataSaveForm::FName, stem));
    QVERIFY(form.edit(DataSaveForm::DayHH, hour));
    QCOMPARE(Outcome(form), outcome);
}

QTEST_GUILESS_MAIN(TestDataSaveForm)
#include "tst_data_save_form.moc"
