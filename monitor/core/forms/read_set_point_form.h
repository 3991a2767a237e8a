#pragma once

#include "monitor/core/forms/form_model.h"
#include "monitor/core/forms/set_point_values.h"

#include <QVector>

namespace kq {

// The form of a set-point dialog that asks its meter for the set values when it opens. Its fields
// stay read-only and OK stays off until that meter's reply has filled them and whatever else the
// range depends on is in; OK writes the four fields with the dialog's write code to the same meter,
// scaled by the decimals the reply was shown in.
class ReadSetPointForm : public FormModel {
public:
    // The requests to post at opening.
    virtual QVector<PostedRequest> openingRequests() const = 0;

    // The dialog is going. Returns true when its read was still unanswered; a reply that comes later
    // fills nothing, and the engine, seeing no dialog wait, stops repeating the read.
    bool close();
    // The engine gave up a read meant for `meter` after its tries: when that is this form's meter and
    // its reply is still out, the form stops waiting for it and says so.
    void readGivenUp(int meter);
    // The port closed or failed: no reply will come and nothing can be written; the form says so.
    void portClosed();

    bool isFilled() const { return stage_ == Stage::Filled; }
    bool isClosed() const { return stage_ == Stage::Closed; }
    // Why OK is off now; empty when it is on.
    QString waitingFor() const;

    bool isEnabled(int field) const override;
    bool isOkEnabled() const override { return waitingFor().isEmpty(); }
    std::optional<FieldLimits> limits(int field) const override;
    FormOutcome accept() const override;

    int meter() const { return meter_; }
    int station() const { return station_; }
    int decimals() const { return decimals_; }
    // The input type the range is taken for, as the reply came in.
    int inputType() const { return inputType_; }

protected:
    // The registers FR-H, FR-L, SL-H and SL-L the range is taken from, as they stand now.
    struct RangeRegisters {
        int frH = 0, frL = 0, slH = 0, slL = 0;
    };

    ReadSetPointForm(int meter, int station, int writeCode);

    bool isWaiting() const { return stage_ == Stage::Waiting; }
    // The reply is in: SVNO and the set values (`registers`, in field order), shown in `decimals`
    // decimals of input type `inputType`.
    void setFilled(const QVector<int>& registers, int decimals, int inputType);
    // What OK waits for once the fields are filled; empty when nothing.
    virtual QString notReadyReason() const = 0;
    virtual RangeRegisters rangeRegisters() const = 0;

private:
    enum class Stage { Waiting, NoAnswer, Filled, PortClosed, Closed };

    int meter_;
    int station_;
    int writeCode_;
    Stage stage_ = Stage::Waiting;
    int decimals_ = 0;
    int inputType_ = 0;
};

} // namespace kq
