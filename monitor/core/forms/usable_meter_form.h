#pragma once

#include "monitor/core/meter/meter_model.h"
#include "monitor/core/presentation/main_grids.h"
#include "monitor/core/settings/meter_list_rows.h"
#include "monitor/link/kq_state.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kq {

// The Usable Meter dialog (frmKQ_S_UseMeter) without its widgets: one row per station with its mark
// and description, and OK, which refuses a list without any meter in use: a monitor with no meter
// cannot poll.
class UsableMeterForm {
public:
    void load(const MeterListRows& rows);
    const MeterListRows& rows() const { return rows_; }

    // Station 1..99: "O" becomes "X", any other mark "O".
    void toggleUsable(int station);
    // The user's description, as it can stand in the file (CleanDescription).
    void setDescription(int station, const QString& text);

    // The stations marked "O", ascending, and their descriptions.
    QVector<int> stations() const;
    QStringList names() const;

    // Why OK is refused, or an empty text when it may go on.
    QString refusal() const;

private:
    MeterListRow* row(int station);

    MeterListRows rows_ = DesignedMeterRows();
};

// OK's work on the program once the file is written: the meter lists and the main window's status,
// counter and monitor rows rebuilt as at start-up from the rows marked "O", and the selected station
// kept among them.
void ApplyMeterList(KqState& state, MeterModel& meters, MainGrids& grids, const UsableMeterForm& form);

} // namespace kq
