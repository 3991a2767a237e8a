/*
 * Edits a working copy of the station list. load resets to the designed rows and overlays the
 * given marks and descriptions. The toggle and description setters change one row by station
 * number. stations and names read the rows in use back in the same order, and ApplyMeterList hands
 * them to SetMetersInUse.
 */
#include "monitor/core/forms/usable_meter_form.h"

#include "monitor/core/settings/meters_in_use.h"

namespace kq {

void UsableMeterForm::load(const MeterListRows& rows) {
    // Resetting first means rows the input lacks keep their designed values, and input rows beyond
    // kStationCount are dropped.
    rows_ = DesignedMeterRows();
    for (int i = 0; i < rows.size() && i < kStationCount; ++i) {
        rows_[i].usable = rows[i].usable;
        rows_[i].description = CleanDescription(rows[i].description);
    }
}

MeterListRow* UsableMeterForm::row(int station) {
    // Stations are 1-based, so the index is station - 1. Anything outside 1 to kStationCount gives
    // null, and the setters then do nothing.
    return station >= 1 && station <= kStationCount ? &rows_[station - 1] : nullptr;
}

void UsableMeterForm::toggleUsable(int station) {
    if (MeterListRow* r = row(station))
        r->usable = r->inUse() ? kMeterNotInUse : kMeterInUse;
}

void UsableMeterForm::setDescription(int station, const QString& text) {
    if (MeterListRow* r = row(station))
        r->description = CleanDescription(text);
}

QVector<int> UsableMeterForm::stations() const {
    QVector<int> stations;
    for (int i = 0; i < rows_.size(); ++i) {
        // Index i is station i + 1, so the list comes out ascending and lines up entry for entry
        // with names().
        if (rows_[i].inUse())
            stations << i + 1;
    }
    return stations;
}

QStringList UsableMeterForm::names() const {
    QStringList names;
    for (const MeterListRow& r : rows_) {
        if (r.inUse())
            names << r.description;
    }
    return names;
}

QString UsableMeterForm::refusal() const {
    if (stations().isEmpty())
        return QStringLiteral("No meter is marked \"O\". Mark at least one meter in use.");
    return QString();
}

void ApplyMeterList(KqState& state, MeterModel& meters, MainGrids& grids, const UsableMeterForm& form) {
    SetMetersInUse(state, meters, grids, form.stations(), form.names());
    // Once the lists are rebuilt, the selected station is brought back among the stations in use.
    EnsureSelectedStation(state);
}

} // namespace kq
