#pragma once

#include "common/label_ticker.h"

namespace kq::viewer {

// The chart's X ticks: one key per record, labelled with the record's own text, and never more labels
// than fit side by side on the axis. The labels at hand are measured in the axis's font at its label
// angle, so long kept texts and short elapsed times both get the room they need.
class XLabelTicker : public LabelTicker {
public:
    // The axis whose length, label font and label angle are measured.
    void setAxis(QCPAxis* axis) { axis_ = axis; }

protected:
    double getTickStep(const QCPRange& range) override;

private:
    QCPAxis* axis_ = nullptr;
};

// The distance along the axis two parallel labels of this size need at this angle so as not to touch:
// side by side, or, when turned, one beside the other across their height.
double LabelSpacing(double width, double height, double degrees);

} // namespace kq::viewer
