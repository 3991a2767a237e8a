/*
 * Sets the headers of the main window's grids and keeps, for each meter row, which monitor blocks
 * have been read and when. buildMeterRows sizes the per-meter grids to the station list and resets
 * that record. markMonitorRead adds block bits and stamps the time once both blocks are in.
 * valuesLive combines that stamp with the line state and the live window. clearStatusAndCounters,
 * at Port Open, clears the bits.
 */
#include "monitor/link/main_grids.h"

#include "common/cell_number.h"

namespace kq {

MainGrids::MainGrids() {
    const QStringList monHeaders{"INP",   "UNIT",  "DP-P",   "NPV",    "NSV",    "NRSV",  "SSV",
                                 "MVOUT", "PIDNO", "ALMSTS", "ERRSTS", "MODSTS", "COMSTS"};
    // Headers start at column 1; column 0 of each row holds its station.
    for (int col = 0; col < monHeaders.size(); ++col)
        sprdMon.setText(0, col + 1, monHeaders[col]);

    const QStringList statusHeaders{"Meter", "Model", "STS", "New/Old", "OPT"};
    for (int col = 0; col < statusHeaders.size(); ++col)
        sprdStatus.setText(0, col + 1, statusHeaders[col]);

    const QStringList counterHeaders{"OK", "NG", "Time Over", "CRC Error"};
    for (int col = 0; col < counterHeaders.size(); ++col)
        sprdCommCNT.setText(0, col + 1, counterHeaders[col]);

    const QStringList groups{"PROCESS",   "CONTROL",         "PROGRAM", "SV / AT/ PID",
                             "ALM / HBA", "RET / COM / RSP", "OUT / IN"};
    // Each group takes two columns, with its name and its hundreds base above the first. Group 3
    // heads column 7 with "300", and RegisterCol puts registers 300..399 in column 8.
    sprdMap.setHeaderRowCount(2);
    for (int g = 0; g < groups.size(); ++g) {
        sprdMap.setHeaderText(0, 2 * g + 1, groups[g]);
        sprdMap.setHeaderText(1, 2 * g + 1, QString::number(g * 100));
    }
}

void MainGrids::buildMeterRows(const QVector<int>& stations) {
    for (GridData* grid : {&sprdStatus, &sprdCommCNT, &sprdMon}) {
        grid->setMaxRows(0);
        grid->setMaxRows(int(stations.size()));
    }
    for (int i = 0; i < stations.size(); ++i) {
        const QString station = QString::number(stations[i]);
        sprdStatus.setText(i + 1, StatusMeter, station);
        sprdCommCNT.setText(i + 1, 0, station);
        sprdMon.setText(i + 1, 0, station);
    }
    // One zero entry per station, so the indexes follow the new rows.
    monitorRead_ = QVector<quint8>(stations.size(), 0);
    readAtMs_ = QVector<qint64>(stations.size(), 0);
}

void MainGrids::clearStoreValues() {
    // Only the even columns, where RegisterCol puts values, are cleared.
    for (int col = 2; col <= sprdMap.maxCols(); col += 2)
        sprdMap.clearColumns(col, col);
}

void MainGrids::countUp(int meterIndex, CounterColumn column) {
    // Row 0 holds the headers, so meter i is on row i + 1.
    const int row = meterIndex + 1;
    sprdCommCNT.setText(row, column, QString::number(qint64(CellInteger(sprdCommCNT, row, column)) + 1));
}

void MainGrids::clearStatusAndCounters() {
    sprdStatus.clearColumns(StatusSts, StatusSts);
    sprdCommCNT.clearColumns(CountOk, CountCrcError);
    monitorRead_.fill(0);
}

void MainGrids::markMonitorRead(int meterIndex, quint8 blocks) {
    if (meterIndex < 0 || meterIndex >= monitorRead_.size())
        return;
    // Bits add up: an input read (1) then a value read (2) make 3, both blocks. The time is
    // stamped on every mark made while both bits are set.
    monitorRead_[meterIndex] |= blocks;
    if (valuesRead(meterIndex))
        readAtMs_[meterIndex] = steadyNow();
}

bool MainGrids::valuesRead(int meterIndex) const {
    constexpr quint8 kBoth = InputBlock | ValueBlock;
    return meterIndex >= 0 && meterIndex < monitorRead_.size() && monitorRead_[meterIndex] == kBoth;
}

bool MainGrids::inputRead(int meterIndex) const {
    return meterIndex >= 0 && meterIndex < monitorRead_.size() && (monitorRead_[meterIndex] & InputBlock);
}

void MainGrids::forgetInputRead(int meterIndex) {
    if (meterIndex >= 0 && meterIndex < monitorRead_.size())
        monitorRead_[meterIndex] &= quint8(~InputBlock);
}

bool MainGrids::valuesLive(int meterIndex) const {
    // Example: with a window of 5000 ms and the last complete read at 10000 ms, the values are
    // live until 15000 ms, and never while the line is closed.
    return lineOpen_ && valuesRead(meterIndex) && steadyNow() - readAtMs_[meterIndex] <= liveWindowMs_;
}

qint64 MainGrids::steadyNow() const {
    // With no clock set, one static system clock is used.
    static const SystemClock system;
    return (clock_ ? clock_ : &system)->steadyMs();
}

} // namespace kq
