#pragma once

#include "common/grid_data.h"
#include "monitor/core/meter/field_value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kq {

// One input type of the meters: its number (INP), name, the range it measures in each unit as the
// tables show it ("-199.9 ∼ 999.9"), and the limits of the bias in each unit. Types below 30 are
// temperature inputs, types 30 and above analog inputs.
struct InputType {
    int inp;
    const char* name;
    const char* rangeC;
    const char* rangeF;
    FieldLimits biasC;
    FieldLimits biasF;
    bool inInputDialog; // false: offered by the input type picker only
};

// Every input type, in ascending order of INP.
const std::vector<InputType>& InputTypeTable();

// The type of a number; nullptr for a number that is no input type.
const InputType* FindInputType(int inp);

// The high and low ends of a type's range in a unit (0 ℃, 1 ℉), as written in the table.
QString RangeHigh(const InputType& type, int unit);
QString RangeLow(const InputType& type, int unit);
FieldLimits BiasLimits(const InputType& type, int unit);

// The type numbers as list texts ("1" ... "33"); `pickerTypes` adds the types only the picker offers.
QStringList InputTypeNumbers(bool pickerTypes);

// Fills a grid of four columns (number, name, range in ℃, range in ℉) with one row per type, under
// the given header texts.
void FillInputTypeGrid(GridData& grid, const QStringList& headers, bool pickerTypes);

} // namespace kq
