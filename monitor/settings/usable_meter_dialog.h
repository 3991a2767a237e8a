#pragma once

#include "monitor/core/forms/usable_meter_form.h"
#include "monitor/core/forms/window_context.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kq {

// The Usable Meter dialog: which of the stations 1 to 99 are meters in use, each with a description.
// A click on a station's "Usable" cell switches it between "O" and "X"; the description is typed.
// OK writes SetEnv.INI and rebuilds the meter lists and the main window's status, counter and monitor
// rows as at start-up. The main window opens it only while its port is closed.
class frmKQ_S_UseMeter : public QDialog {
    Q_OBJECT
public:
    // Grid columns: the station ("M-No"), its mark and the description. The meter list's model column,
    // hidden from the eye and never filled here, is left out, so a screen reader is not handed it.
    enum Column : int { ColStation, ColUsable, ColDescription, ColumnCount };

    explicit frmKQ_S_UseMeter(const WindowContext& context, QWidget* parent = nullptr);

    QTableWidget* sprdList; // row r - 1 stands for station r
    QPushButton *btnOK, *btnCancel;
    QLabel* lblNotice; // names a line of the file that could not be read; hidden when there is none

    void sprdList_Click(int col, int station);
    // Writes SetEnv.INI, applies the list and closes; a refusal or a failed write is told through the
    // desktop and the dialog stays open with nothing changed.
    void btnOK_Click();

    const UsableMeterForm& form() const { return form_; }

protected:
    // Space on a "Usable" cell switches it, as a click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRow(int station);
    void descriptionEdited(int row, int col);

    WindowContext context_;
    UsableMeterForm form_;
    bool showing_ = false; // the program, not the user, is writing the grid
};

} // namespace kq
