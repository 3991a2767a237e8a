/*
 * Runs the data save settings dialog over a DataSaveForm. Each text box is bound through a
 * validator that asks the form what an edit becomes, and each list hands the chosen text to the
 * form; showTexts pushes the form's texts and its two example lines back into the widgets. On
 * opening, the settings file is read, with the shared state's settings as the fallback. OK passes
 * three steps in turn: the form's acceptance, the data folder and the file write. Only after all
 * three does it copy the settings into the shared state and close.
 */
#include "monitor/settings/data_save_dialog.h"

#include "common/desktop_seam.h"
#include "monitor/core/recording/data_file.h"
#include "monitor/dialog_frame/form_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace kq {

namespace {

// The edit check of one text box: an edit the form refuses never reaches the box, and the interval's
// edit shows the text the form keeps it at ("75" shows "60").
class DataSaveEditCheck : public QValidator {
public:
    // form_ refers to the dialog's member, so once LoadDataSaveSettings assigns a new form to that
    // member, the validator checks against the new one.
    DataSaveEditCheck(const DataSaveForm& form, DataSaveForm::Field field, QObject* parent)
        : QValidator(parent), form_(form), field_(field) {}

    State validate(QString& input, int& pos) const override {
        // editedText gives nothing for a refused edit, or else the text the box is to show.
        const std::optional<QString> shown = form_.editedText(field_, input);
        // Invalid makes the line edit drop the keystroke, so the box keeps its previous text.
        if (!shown)
            return Invalid;
        if (*shown != input) {
            // The replaced text is taken as final and the cursor goes to its end, so an answer of
            // "60" leaves pos at 2.
            input = *shown;
            pos = int(input.size());
        }
        // Intermediate is never returned, so a box holds only text the form has agreed to.
        return Acceptable;
    }

private:
    const DataSaveForm& form_;
    DataSaveForm::Field field_;
};

QLabel* Caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

} // namespace

// form_ starts from the shared settings; LoadDataSaveSettings at the end replaces it with what the
// file holds.
frmKQ_S_DSave::frmKQ_S_DSave(const WindowContext& context, const QString& programFolder, QWidget* parent)
    : QDialog(parent), cmbSave(new QComboBox(this)), txtSaveInterval(new QLineEdit(this)),
      cmbUnit(new QComboBox(this)), lblFolder(new QPushButton(this)), txtFName(new QLineEdit(this)),
      chbDSaveF(new QCheckBox(QStringLiteral("Save by date"), this)), txtDayHH(new QLineEdit(this)),
      txtDayMM(new QLineEdit(this)), lblMSG(new QLabel(this)), lblMSG2(new QLabel(this)),
      btnOK(CaptionedButton(QStringLiteral("&OK"), this)),
      btnCancel(CaptionedButton(QStringLiteral("&Cancel"), this)), context_(context),
      programFolder_(programFolder), form_(context.state.saveSettings, programFolder) {
    setWindowTitle(QStringLiteral("Data Save Setting"));

    // bindList fills each list's items as it binds it, so both lists have their items before
    // showTexts selects a text.
    bindList(cmbSave, DataSaveForm::Save, DataSaveForm::saveList(), QStringLiteral("Save"));
    bindText(txtSaveInterval, DataSaveForm::SaveInterval, QStringLiteral("Interval"));
    bindList(cmbUnit, DataSaveForm::Unit, DataSaveForm::unitList(), QStringLiteral("Unit"));
    bindText(txtFName, DataSaveForm::FName, QStringLiteral("File name"));
    bindText(txtDayHH, DataSaveForm::DayHH, QStringLiteral("Hour"));
    bindText(txtDayMM, DataSaveForm::DayMM, QStringLiteral("Minute"));
    // The box stops typing at the form's maximum file name length before the validator is ever
    // asked.
    txtFName->setMaxLength(DataSaveForm::kMaxFileNameLength);
    for (QLineEdit* number : {txtSaveInterval, txtDayHH, txtDayMM})
        number->setMaximumWidth(60);
    // A flat push button styled as a sunken field, so the folder reads like a text box yet takes a
    // click.
    lblFolder->setAccessibleName(QStringLiteral("Folder"));
    lblFolder->setFlat(true);
    lblFolder->setStyleSheet(QStringLiteral("text-align: left; border: 1px inset gray; padding: 2px;"));
    lblFolder->setMinimumWidth(280);
    chbDSaveF->setAccessibleName(chbDSaveF->text());
    // Enter in any box presses OK.
    btnOK->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(Caption(QStringLiteral("Save"), this), 0, 0);
    fields->addWidget(cmbSave, 0, 1);
    fields->addWidget(Caption(QStringLiteral("Interval"), this), 1, 0);
    fields->addWidget(txtSaveInterval, 1, 1);
    fields->addWidget(Caption(QStringLiteral("Unit"), this), 1, 2);
    fields->addWidget(cmbUnit, 1, 3);
    fields->addWidget(Caption(QStringLiteral("Folder"), this), 2, 0);
    fields->addWidget(lblFolder, 2, 1, 1, 3);
    fields->addWidget(Caption(QStringLiteral("File name"), this), 3, 0);
    fields->addWidget(txtFName, 3, 1, 1, 3);
    fields->addWidget(chbDSaveF, 4, 0, 1, 2);
    auto* time = new QHBoxLayout;
    time->addWidget(Caption(QStringLiteral("TIME :"), this));
    time->addWidget(txtDayHH);
    time->addWidget(Caption(QStringLiteral(":"), this));
    time->addWidget(txtDayMM);
    // Hour and minute share row 4 with the date check box, in columns 2 and 3.
    fields->addLayout(time, 4, 2, 1, 2);
    QHBoxLayout* buttons = RightAlignedButtons({btnOK, btnCancel});
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(fields);
    outer->addWidget(lblMSG);
    outer->addWidget(lblMSG2);
    outer->addLayout(buttons);

    // clicked comes only from the user, so setChecked in showTexts does not run chbDSaveF_Click.
    connect(chbDSaveF, &QCheckBox::clicked, this, &frmKQ_S_DSave::chbDSaveF_Click);
    connect(lblFolder, &QPushButton::clicked, this, &frmKQ_S_DSave::lblFolder_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmKQ_S_DSave::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmKQ_S_DSave::btnCancel_Click);

    // Last, because showTexts writes into every widget made and bound above.
    LoadDataSaveSettings();
}

void frmKQ_S_DSave::bindText(QLineEdit* box, DataSaveForm::Field field, const QString& name) {
    box->setAccessibleName(name);
    box->setValidator(new DataSaveEditCheck(form_, field, box));
    // textEdited fires for the user's edits and not for setText in showTexts, so showing the form
    // never feeds back into it; by this point the validator has already shaped the text.
    connect(box, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { form_.edit(field, text); });
}

void frmKQ_S_DSave::bindList(QComboBox* box, DataSaveForm::Field field, const QStringList& list,
                             const QString& name) {
    box->setAccessibleName(name);
    box->addItems(list);
    // textActivated comes only from the user's choice, not from setCurrentText in showTexts.
    connect(box, &QComboBox::textActivated, this,
            [this, field](const QString& text) { form_.choose(field, text); });
}

// The file as it is on disk; the settings in use when it cannot be used. The CFG folder and the data
// folder are made when missing, so that the browser and OK find them.
void frmKQ_S_DSave::LoadDataSaveSettings() {
    // An existing CFG folder is left as it is.
    QDir().mkdir(context_.cfgFolder);
    QString problem;
    const std::optional<DataSaveSettings> read = ReadDataSaveFile(context_.cfgFolder, &problem);
    // A missing or unusable file gives no value, and the settings in use are shown instead.
    const DataSaveSettings shown = read ? *read : context_.state.saveSettings;
    // Replaces the form made in the constructor; the validators refer to the same member and so
    // check against the new form.
    form_ = DataSaveForm(shown, programFolder_);
    // Its result is not looked at here; a folder that cannot be made is told only at OK.
    MakeDataFolder(shown, programFolder_);
    showTexts();
}

void frmKQ_S_DSave::showTexts() {
    cmbSave->setCurrentText(form_.text(DataSaveForm::Save));
    txtSaveInterval->setText(form_.text(DataSaveForm::SaveInterval));
    cmbUnit->setCurrentText(form_.text(DataSaveForm::Unit));
    lblFolder->setText(form_.text(DataSaveForm::Folder));
    lblFolder->setToolTip(form_.text(DataSaveForm::Folder));
    txtFName->setText(form_.text(DataSaveForm::FName));
    chbDSaveF->setChecked(form_.daily());
    txtDayHH->setText(form_.text(DataSaveForm::DayHH));
    txtDayMM->setText(form_.text(DataSaveForm::DayMM));
    lblMSG->setText(form_.exampleFirst());
    lblMSG2->setText(form_.exampleLast());
}

// Maps the field a refusal names to its widget; any other number gives null, and no focus moves.
QWidget* frmKQ_S_DSave::fieldWidget(int field) const {
    switch (field) {
    case DataSaveForm::Save:
        return cmbSave;
    case DataSaveForm::SaveInterval:
        return txtSaveInterval;
    case DataSaveForm::Unit:
        return cmbUnit;
    case DataSaveForm::Folder:
        return lblFolder;
    case DataSaveForm::FName:
        return txtFName;
    case DataSaveForm::DayHH:
        return txtDayHH;
    case DataSaveForm::DayMM:
        return txtDayMM;
    default:
        return nullptr;
    }
}

void frmKQ_S_DSave::chbDSaveF_Click() {
    // Only the two example lines are redrawn; the time boxes keep their text.
    form_.setDaily(chbDSaveF->isChecked());
    lblMSG->setText(form_.exampleFirst());
    lblMSG2->setText(form_.exampleLast());
}

void frmKQ_S_DSave::lblFolder_Click() {
    // The browser opens at the folder's full path, built from its shown text and the program
    // folder.
    const QString start = DataFolderPath(form_.text(DataSaveForm::Folder), programFolder_);
    // Whatever the browser returns goes to chooseFolder, which decides what the folder becomes;
    // the text and the tool tip are then redrawn from the form.
    form_.chooseFolder(context_.desktop.chooseFolder(this, QStringLiteral("Folder Select"), start));
    lblFolder->setText(form_.text(DataSaveForm::Folder));
    lblFolder->setToolTip(form_.text(DataSaveForm::Folder));
}

void frmKQ_S_DSave::btnOK_Click() {
    // Without settings, the outcome carries the message and the refused field.
    const DataSaveForm::Outcome outcome = form_.accept();
    if (!outcome.settings) {
        context_.desktop.inform(this, windowTitle(), outcome.message);
        if (QWidget* field = fieldWidget(outcome.refusedField))
            field->setFocus();
        return;
    }
    // The folder is made before the file is written, so a saved file never names a folder that
    // could not be created.
    if (const std::optional<QString> failed = MakeDataFolder(*outcome.settings, programFolder_)) {
        context_.desktop.inform(this, windowTitle(),
                                *failed + QStringLiteral(" The settings were not saved."));
        lblFolder->setFocus();
        return;
    }
    // SaveDataSaveSettings has already told the user; the dialog stays open and the shared state
    // is untouched.
    if (!SaveDataSaveSettings(*outcome.settings))
        return;
    // The shared state changes only once the file is on disk.
    context_.state.saveSettings = *outcome.settings;
    accept();
}

bool frmKQ_S_DSave::SaveDataSaveSettings(const DataSaveSettings& settings) {
    QString error;
    if (WriteDataSaveFile(context_.cfgFolder, settings, &error))
        return true;
    // The path is built only for the message.
    const QString path = QDir::toNativeSeparators(context_.cfgFolder + u'/' + kDataSaveFileName);
    context_.desktop.inform(
        this, windowTitle(),
        QStringLiteral("%1 could not be written (%2). The settings in use were not changed.")
            .arg(path, error));
    return false;
}

void frmKQ_S_DSave::btnCancel_Click() {
    // Nothing is written, and the settings in use stay as they were.
    reject();
}

} // namespace kq
