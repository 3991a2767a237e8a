#pragma once

#include <optional>

namespace kq {

// Which fields of the output settings dialog an output type leaves editable. PO is always editable
// and has no column.
struct OutputTypeEnables {
    bool oAct;
    bool ct;
    bool ctc;
    bool hys;
    bool poc;
    bool olH;
    bool olL;
};

constexpr int kOutputTypeCount = 13; // types 0 to 12

// The row of output type `type`; none for a number outside 0 to 12 or with a fraction, which leaves
// every field as it is.
std::optional<OutputTypeEnables> OutputTypeEnableRow(double type);

// Types 0 to 3 are one family, 4 to 12 (heating and cooling) the other.
inline bool IsHeatCoolType(double type) {
    return type >= 4;
}

} // namespace kq
