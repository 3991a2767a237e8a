#include "monitor/core/meter/alarm_dead_band_table.h"

namespace kq {

namespace {

struct DeadBandRow {
    int inputType;
    double celsius;
    double fahrenheit;
};

constexpr DeadBandRow AlarmDeadBandTable[] = {
    {1, 1570, 2800},    // K1
    {2, 999.9, 2300},   // K2
    {3, 999.9, 2600},   // J
    {4, 999.9, 2100},   // E
    {5, 599.9, 1050},   // T
    {6, 1700, 3068},    // R
    {7, 1800, 3268},    // B
    {8, 1700, 3068},    // S
    {9, 999.9, 1600},   // L
    {10, 1500, 2700},   // N
    {11, 599.9, 1050},  // U
    {12, 2300, 4168},   // W
    {13, 1390, 2468},   // Platinel II
    {20, 699.9, 999.9}, // KSPt100
    {21, 839.9, 1480},  // Pt100
};

constexpr double kOtherInputLimit = 100;

} // namespace

double AlarmDeadBandLimit(int inputType, int unit) {
    for (const DeadBandRow& row : AlarmDeadBandTable) {
        if (row.inputType == inputType)
            return unit == 0 ? row.celsius : row.fahrenheit;
    }
    return kOtherInputLimit;
}

} // namespace kq
