#pragma once

#include "monitor/core/forms/data_save_form.h"
#include "monitor/core/forms/window_context.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kq {

// "Data Save Setting": whether and how the recorder writes the data files. It shows SaveData.INI
// (or, when the file cannot be used, the settings in use); OK writes the file whole and only then
// takes the new settings into the shared state. A refusal, a data folder that cannot be created and
// a file that cannot be written are told to the user and keep the dialog open with nothing changed.
class frmKQ_S_DSave : public QDialog {
    Q_OBJECT
public:
    frmKQ_S_DSave(const WindowContext& context, const QString& programFolder, QWidget* parent = nullptr);

    QComboBox* cmbSave;
    QLineEdit* txtSaveInterval;
    QComboBox* cmbUnit;
    QPushButton* lblFolder; // shows the folder; a click opens the folder browser
    QLineEdit* txtFName;
    QCheckBox* chbDSaveF;
    QLineEdit* txtDayHH;
    QLineEdit* txtDayMM;
    QLabel* lblMSG;
    QLabel* lblMSG2;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    const DataSaveForm& form() const { return form_; }

    void chbDSaveF_Click();
    void lblFolder_Click();
    void btnOK_Click();
    void btnCancel_Click();

private:
    void LoadDataSaveSettings();
    bool SaveDataSaveSettings(const DataSaveSettings& settings);
    void bindText(QLineEdit* box, DataSaveForm::Field field, const QString& name);
    void bindList(QComboBox* box, DataSaveForm::Field field, const QStringList& list, const QString& name);
    void showTexts();
    QWidget* fieldWidget(int field) const;

    WindowContext context_;
    QString programFolder_;
    DataSaveForm form_;
};

} // namespace kq
