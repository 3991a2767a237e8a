#pragma once

#include "viewer/core/data_list_model.h"

#include <QDate>
#include <QDialog>

#include <array>

class QPushButton;
class QRadioButton;
class QTableView;

namespace kq {
class DesktopSeam;
}

namespace kq::viewer {

class RecordStore;

// The Data List: the records of the open file in a grid, either the selection or all records with the
// selection's range highlighted, printed through the print preview.
class frmPX_DataList : public QDialog {
    Q_OBJECT
public:
    frmPX_DataList(const RecordStore& store, DesktopSeam& desktop, QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> optDispType{}; // "Selected Range", "All Data"
    DataListModel model;
    QTableView* sprdList;
    QPushButton* btnPrint;
    QPushButton* btnClose;

    void FillDataList();
    void btnPrint_Click();

private:
    DesktopSeam& desktop_;
};

// The print date at the end of the printed page head.
QString PrintDateText(const QDate& today);

} // namespace kq::viewer
