#pragma once

#include "monitor/core/forms/read_set_point_form.h"
#include "monitor/core/meter/parameter_store_view.h"

#include <QVector>

namespace kq {

// The set-point dialog of the selected meter (frmKQ_MainSV). It asks the meter for its set values
// at opening; its fields stay read-only and OK stays off until the reply has filled them and the
// store holds a completed read of this meter for the range. The decimals are the meter's own,
// from its row of the monitor grid, taken when the reply fills the fields, so what OK writes is
// scaled exactly as what was shown. The row gives them only once its input settings have been read
// in this connection and since the last write to them: a row left from another connection, or
// from before the meter's decimal point was changed, would scale every value by a power of ten.
class MainSetPointForm : public ReadSetPointForm {
public:
    MainSetPointForm(const MeterModel& meters, const KqState& state);

    // The set-value read, then the parameter read when the store does not hold a completed read of
    // this meter. The parameter read goes second because a post taken in the middle of a read chain
    // would cut it short.
    QVector<PostedRequest> openingRequests() const override;

    // The reply to the set-value read: registers 300 to 303. Taken while the dialog waits, and shown
    // at once when the meter's decimals are known, else held for fillHeldReply; returns whether it
    // was taken.
    bool fill(const QVector<int>& registers);
    // Shows a reply held back, now that the decimals are known; returns whether it filled the fields.
    bool fillHeldReply();

    // The range needs a completed parameter read of this meter.
    bool needsParameterRead() const { return !store_.isFor(station()); }

protected:
    QString notReadyReason() const override;
    RangeRegisters rangeRegisters() const override;

private:
    const MeterModel& meters_;
    QVector<int> heldReply_;
    ParameterStoreView store_;
    const KqState& state_;
};

} // namespace kq
