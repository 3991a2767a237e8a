#pragma once

#include "monitor/core/forms/read_set_point_form.h"
#include "monitor/core/meter/meter_model.h"
#include "monitor/link/reply_parsers.h"

#include <QVector>

namespace kq {

// The set-point dialog of a Multi Control meter (frmKQ_MultiSV): any meter in use, given by its
// grid row. It reads the meter's set values and input settings at opening (ReqReadSvMulti) and
// writes them with ReqWriteSvMulti, both for that meter alone. The fields are shown, and OK scales
// them, in the decimals of the input settings the meter sent; the range comes from the meter's own
// row of the monitor grid, and OK waits until that row has been read and agrees with those input
// settings, so that no other meter's range or decimals ever apply.
class MultiSetPointForm : public ReadSetPointForm {
public:
    // `row`: the Multi Control grid row, the meter's index into gMeterNo + 1.
    MultiSetPointForm(const MeterModel& meters, const KqState& state, int row);

    QVector<PostedRequest> openingRequests() const override;

    // The engine's reply to the read, from meter index `meter`. Taken once, while the dialog waits,
    // and only from its own meter; returns whether it was taken.
    bool fill(const SetPointReply& reply, int meter);

protected:
    QString notReadyReason() const override;
    RangeRegisters rangeRegisters() const override;

private:
    const MeterModel& meters_;
    SetPointMeterInfo sent_; // the input settings the meter sent with its set values
};

} // namespace kq
