#include "monitor/core/meter/ramp_limit_table.h"

namespace kq {

namespace {

struct RampLimitRow {
    int inputType;
    double fahrenheit;
    double celsius;
};

constexpr RampLimitRow kRampLimits[] = {
    {1, 2800, 1570},    // K1
    {2, 2300, 999.9},   // K2
    {3, 2600, 999.9},   // J
    {4, 2100, 999.9},   // E
    {5, 1050, 599.9},   // T
    {6, 3068, 1700},    // R
    {7, 3268, 1800},    // B
    {8, 3068, 1700},    // S
    {9, 1600, 999.9},   // L
    {10, 2700, 1500},   // N
    {11, 1050, 599.9},  // U
    {12, 4168, 2300},   // W
    {13, 2468, 1390},   // Platinel II
    {20, 999.9, 699.9}, // KSPt100
    {21, 1480, 839.9},  // Pt100
    {30, 100, 100},     // analog inputs
    {32, 100, 100},     {33, 100, 100},
};

} // namespace

double RampLimit(int inputType, int unit) {
    for (const RampLimitRow& row : kRampLimits) {
        if (row.inputType == inputType)
            return unit == 1 ? row.fahrenheit : row.celsius;
    }
    return 0;
}

} // namespace kq
