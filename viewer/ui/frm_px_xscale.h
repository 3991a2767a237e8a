#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kq {
class DesktopSeam;
}

namespace kq::viewer {

class ClickableLabel;
class RecordStore;

// The X-axis Scale dialog: narrows the chart to a date-time range within the open file.
class frmPX_XScale : public QDialog {
    Q_OBJECT
public:
    frmPX_XScale(RecordStore& store, DesktopSeam& desktop, QWidget* parent = nullptr);

    QLabel* lblLoadSDate;
    QLabel* lblLoadEDate;
    ClickableLabel* lblSelectSDate;
    ClickableLabel* lblSelectEDate;
    QLineEdit* txtSelectSTime;
    QLineEdit* txtSelectETime;
    QPushButton* btnOK;
    QPushButton* btnClose;
    bool mSingleDay = false;

    void btnOK_Click();
    void lblSelectSDate_Click();
    void lblSelectEDate_Click();

signals:
    // The range is stored in the record store; the main window applies it.
    void rangeChosen();

private:
    void Form_Load();
    void openCalendar(int index, ClickableLabel* label);
    void warn(const QString& text);

    RecordStore& store_;
    DesktopSeam& desktop_;
};

} // namespace kq::viewer
