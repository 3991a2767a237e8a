#pragma once

#include <QDate>
#include <QDialog>
#include <QTimer>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace kq::viewer {

class ClickableLabel;

// The calendar: shows one month and hands the clicked day back to the X-axis Scale dialog.
class frmPX_SelectDate : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDayBoxes = 31;

    explicit frmPX_SelectDate(QDate today, QWidget* parent = nullptr);

    QLineEdit* txtYear;
    QScrollBar* VScroll1;
    QComboBox* cmbMonth;
    std::array<QLabel*, 7> dayHeads{}; // "SUN" .. "SAT"
    std::array<ClickableLabel*, kDayBoxes> picDay{};
    std::array<ClickableLabel*, kDayBoxes> lblDay{};
    QLabel* lblCurrDate;
    QLabel* lblRecvDate; // the caller's date, hidden
    QLabel* lblIndex;    // "0" start date, "1" end date, hidden
    QTimer tmrRecv;
    QTimer tmrRefresh;
    QPushButton* btnClose;

    void tmrRecv_Timer();
    void tmrRefresh_Timer();
    void VScroll1_Change(int value);
    void picDay_Click(int index);
    void ReturnSelectedDate(int day);

signals:
    void dateSelected(int index, const QString& date);

private:
    QDate today_;
};

} // namespace kq::viewer
