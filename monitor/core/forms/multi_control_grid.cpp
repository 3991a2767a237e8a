/*
 * Builds and updates the Multi Control grid from the meter model. The constructor lays out the two
 * header rows, and load sizes the grid to the meter count and writes the fixed cells. Each refresh
 * copies every row's status, but values and lamps only for meters that answer. A click maps back
 * to meter index row - 1. The AT button's colour, set from the lamp at each refresh, decides
 * whether a click stops or starts auto-tuning.
 */
#include "monitor/core/forms/multi_control_grid.h"

#include "monitor/core/forms/multi_control_lamps.h"
#include "monitor/core/meter/meter_readout.h"
#include "monitor/link/request_builders.h"
#include "monitor/link/request_codes.h"

namespace kq {

namespace {

// Register 306 AT: "OFF" stops auto-tuning, "AUTO" starts it.
constexpr qint64 kAtOff = 0;
constexpr qint64 kAtAuto = 4;

const QString kSetPointNote = QStringLiteral("SV 변경");

} // namespace

MultiControlGrid::MultiControlGrid(const MeterModel& meters) : meters_(meters), grid_(0, McColumnCount) {
    buildHeader();
}

// Columns 1 to 7 have one header cell over both header rows; "Status" and "ERROR" stand above the
// lamps' own captions.
void MultiControlGrid::buildHeader() {
    grid_.setHeaderRowCount(2);
    // Column 0 spans both header rows.
    grid_.addSpan(0, 0, 2, 1);
    const char* const titles[] = {"Meter", "NAME", "STS", "PV", "SV", "OUT1", "OUT2"};
    for (int col = McMeter; col <= McOut2; ++col) {
        grid_.setHeaderText(0, col, QString::fromLatin1(titles[col - McMeter]));
        grid_.addSpan(0, col, 2, 1);
    }
    grid_.setHeaderText(0, McAl1, QStringLiteral("Status"));
    // Status spans the seven columns from AL1 to the OUT2 lamp, and ERROR spans the five from PV
    // BOUT to AT ERR.
    grid_.addSpan(0, McAl1, 1, McOut2Lamp - McAl1 + 1);
    grid_.setHeaderText(0, McPvBout, QStringLiteral("ERROR"));
    grid_.addSpan(0, McPvBout, 1, McAtErr - McPvBout + 1);
    for (int col = McAl1; col <= McAtErr; ++col)
        grid_.setHeaderText(1, col, LampCaption(col));
    // NAME is still filled by load, but it is hidden.
    grid_.setColumnHidden(McName, true);
}

void MultiControlGrid::load() {
    const int rows = meters_.meterCount();
    grid_.setMaxRows(rows);
    for (int row = 1; row <= rows; ++row) {
        const quint32 colour = rowColour(row);
        grid_.setBlockBackColor(row, 1, row, McColumnCount, colour);
        grid_.setBlockForeColor(row, 1, row, McColumnCount, kTextColour);
        grid_.setText(row, McMeter, QString::number(meters_.station(row - 1)));
        grid_.setText(row, McName, meters_.identity(row - 1).model);
        grid_.setNote(row, McSv, kSetPointNote);
        // The AT button starts grey (stopped) until a refresh finds auto-tuning running.
        grid_.setButton(row, McAt, LampCaption(McAt), kButtonColour);
        copyStatus(row);
    }
}

void MultiControlGrid::refresh() {
    // qMin skips rows of meters added after load, and any row a shrunken model no longer has.
    const int rows = qMin(grid_.maxRows(), meters_.meterCount());
    for (int row = 1; row <= rows; ++row) {
        copyStatus(row);
        // Rows whose meter does not answer keep their last values and lamps.
        if (MeterAnswers(meters_, row - 1))
            refreshValues(row);
    }
}

// A status cell the engine has not written yet shows in the row's own colours.
void MultiControlGrid::copyStatus(int row) {
    const MeterStatus status = ShownStatus(meters_, row - 1);
    grid_.setText(row, McSts, status.text);
    // A default colour from the status is replaced by the row's own colours.
    grid_.setBackColor(row, McSts, status.back == GridData::kDefaultColour ? rowColour(row) : status.back);
    grid_.setForeColor(row, McSts, status.fore == GridData::kDefaultColour ? kTextColour : status.fore);
}

void MultiControlGrid::refreshValues(int row) {
    const MeterReadout meter = ReadMeter(meters_, row - 1);
    // Fills PV, SV, OUT1 and OUT2 in consecutive columns from McPv.
    grid_.setRowTexts(row, McPv, {meter.pvText(), meter.svText(), meter.out1Text(), meter.out2Text()});
    const quint32 colour = rowColour(row);
    for (int col = McAl1; col <= McAtErr; ++col) {
        const bool lit = LampLit(col, meter);
        // AT is a button, so its colour changes through setButton; every other lamp changes its
        // background.
        if (col == McAt)
            grid_.setButton(row, col, LampCaption(McAt), lit ? kLampColour : kButtonColour);
        else
            grid_.setBackColor(row, col, lit ? kLampColour : colour);
    }
}

bool MultiControlGrid::isSetPointCell(int col, int row) const {
    return col == McSv && row >= 1 && row <= grid_.maxRows();
}

std::optional<PostedRequest> MultiControlGrid::autoTuningClick(int col, int row) const {
    if (col != McAt || row < 1 || row > grid_.maxRows())
        return std::nullopt;
    // A red button writes 0 (stop); any other colour writes 4 (start). The write goes to meter
    // index row - 1.
    const qint64 value = grid_.buttonColor(row, col) == kLampColour ? kAtOff : kAtAuto;
    return BlockWrite(ReqWriteAt, {value}, row - 1);
}

} // namespace kq
