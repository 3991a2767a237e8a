#pragma once

#include "monitor/core/form_model.h"
#include "monitor/core/parameter_store_view.h"
#include "monitor/core/set_point_values.h"

#include <QVector>

namespace kq {

// The set-point dialog of the selected meter (frmKQ_MainSV). It asks the meter for its set values
// at opening; its fields stay read-only and OK stays off until the reply has filled them and the
// store holds a completed read of this meter for the range. The decimals are the meter's own,
// from its row of the monitor grid, taken when the reply fills the fields, so what OK writes is
// scaled exactly as what was shown.
class MainSetPointForm : public FormModel {
public:
    MainSetPointForm(const MainGrids& grids, const KqState& state);

    // The requests to post at opening: the set-value read, then the parameter read when the store
    // does not hold a completed read of this meter. The parameter read goes second because a post
    // taken in the middle of a read chain would cut it short.
    QVector<PostedRequest> openingRequests() const;

    // The reply to the set-value read: registers 300 to 303. Taken once, while the dialog waits;
    // returns whether it was taken.
    bool fill(const QVector<int>& registers);

    // The dialog is going. Returns true when its read was still unanswered; a reply that comes later
    // fills nothing, and the engine, seeing no dialog wait, stops repeating the read.
    bool close();

    bool isFilled() const { return stage_ == Stage::Filled; }
    bool isClosed() const { return stage_ == Stage::Closed; }
    // The range needs a completed parameter read of this meter.
    bool needsParameterRead() const { return !store_.isFor(station_); }
    // Why OK is off now; empty when it is on.
    QString waitingFor() const;

    bool isEnabled(int field) const override;
    bool isOkEnabled() const override { return waitingFor().isEmpty(); }
    std::optional<FieldLimits> limits(int field) const override;
    FormOutcome accept() const override;

    int meter() const { return meter_; }
    int decimals() const { return decimals_; }

private:
    enum class Stage { Waiting, Filled, Closed };

    const MainGrids& grids_;
    ParameterStoreView store_;
    const KqState& state_;
    int meter_;
    int station_;
    Stage stage_ = Stage::Waiting;
    int decimals_ = 0;
    int inputType_ = 0;
};

} // namespace kq
