#pragma once

#include "common/grid_data.h"
#include "monitor/core/forms/form_model.h"
#include "monitor/core/meter/field_value.h"

#include <QString>
#include <QVector>

namespace kq {

// The four fields both set-value dialogs share, in the order of registers 300 to 303.
enum SetPointField : int { SpSvNo, SpSv1, SpSv2, SpSv3, SpFieldCount };

// The range a set value must lie in, in display units: FR-L to FR-H for a temperature input
// (INP < 30), SL-L to SL-H for an analog one; the ends are register integers scaled by `decimals`.
FieldLimits SetValueRange(int inp, int frH, int frL, int slH, int slL, int decimals);

// OK of a set-value dialog: SVNO and the three set values as register integers (SVNO as it is, the
// set values x 10^decimals, halves to even) in one request. Refused, naming the field, when SVNO
// is not 1, 2 or 3 or a set value does not fit its register.
FormOutcome SetPointOutcome(const QVector<QString>& texts, int decimals, int code, int meter);

} // namespace kq
