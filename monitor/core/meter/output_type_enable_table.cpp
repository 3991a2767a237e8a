/*
 * Maps an output type number to the output-dialog fields it leaves editable, by a row of the
 * constant table below.
 */
#include "monitor/core/meter/output_type_enable_table.h"

#include <cmath>

namespace kq {

namespace {

constexpr bool Y = true;
constexpr bool N = false;

// O.ACT, CT, CTC, HYS, POC, OL-H, OL-L by output type.
constexpr OutputTypeEnables OutputTypeEnableTable[kOutputTypeCount] = {
    {Y, N, N, Y, N, N, N}, // 0
    {Y, Y, N, N, N, Y, Y}, // 1
    {Y, N, N, N, N, Y, Y}, // 2
    {Y, Y, N, N, N, Y, Y}, // 3
    {N, Y, Y, Y, Y, Y, Y}, // 4
    {N, N, Y, Y, Y, Y, Y}, // 5
    {N, Y, Y, Y, Y, Y, Y}, // 6
    {N, Y, N, Y, Y, Y, Y}, // 7
    {N, N, N, Y, Y, Y, Y}, // 8
    {N, Y, N, Y, Y, Y, Y}, // 9
    {N, Y, Y, Y, Y, Y, Y}, // 10
    {N, N, Y, Y, Y, Y, Y}, // 11
    {N, Y, Y, Y, Y, Y, Y}, // 12
};

} // namespace

std::optional<OutputTypeEnables> OutputTypeEnableRow(double type) {
    // The negated range test also rejects NaN, and the floor test rejects fractions such as 4.5;
    // 4.0 gives row 4.
    if (!(type >= 0 && type < kOutputTypeCount) || std::floor(type) != type)
        return std::nullopt;
    return OutputTypeEnableTable[int(type)];
}

} // namespace kq
