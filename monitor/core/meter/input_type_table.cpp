/*
 * Holds the fixed table of meter input types and answers lookups on it. It finds a type by number,
 * splits its range text into low and high ends, chooses bias limits by unit, and lists types for
 * combo boxes and the type grid. The table is built once on first use and lives for the whole
 * program, so pointers and references into it stay valid. Type 22 is the only entry kept out of
 * the input dialog, so when pickerTypes is false the lists and the grid lack just that row.
 */
#include "monitor/core/meter/input_type_table.h"

namespace kq {

const std::vector<InputType>& InputTypeTable() {
    static const std::vector<InputType> table{
        {1, "K1", "-200  ∼ 1370", "-300 ∼ 2500", {-1570, 1570}, {-1999, 2800}, true},
        {2, "K2", "-199.9 ∼ 999.9", "0 ∼ 2300", {-199.9, 999.9}, {-1999, 2300}, true},
        {3, "J", "-199.9 ∼ 999.9", "-300 ∼ 2300", {-199.9, 999.9}, {-1999, 2600}, true},
        {4, "E", "-199.9 ∼ 999.9", "-300 ∼ 1800", {-199.9, 999.9}, {-1999, 2100}, true},
        {5, "T", "-199.9 ∼ 400.0", "-300 ∼ 750", {-199.9, 999.9}, {-1050, 1050}, true},
        {6, "R", "0 ∼ 1700", "32 ∼ 3100", {-1700, 1700}, {-1999, 3068}, true},
        {7, "B", "0 ∼ 1800", "32 ∼ 3300", {-1800, 1800}, {-1999, 3268}, true},
        {8, "S", "0 ∼ 1700", "32 ∼ 3100", {-1700, 1700}, {-1999, 3068}, true},
        {9, "L", "-199.9 ∼ 900.0", "-300 ∼ 1300", {-199.9, 999.9}, {-1600, 1600}, true},
        {10, "N", "-200 ∼ 1300", "-300 ∼ 2400", {-1500, 1500}, {-1999, 2700}, true},
        {11, "U", "-199.9 ∼ 400.0", "-300 ∼ 750", {-199.9, 599.9}, {-1050, 1050}, true},
        {12, "W", "0 ∼ 2300", "32 ∼ 4200", {-1999, 2300}, {-1999, 4168}, true},
        {13, "Platinel II", "0 ∼ 1390", "32 ∼ 2500", {-1390, 1390}, {-1999, 2468}, true},
        {20, "KSPt100", "-199.9 ∼ 500.0", "-199.9 ∼ 999.9", {-199.9, 699.9}, {-199.9, 999.9}, true},
        {21, "Pt100", "-199.9 ∼ 640.0", "-300 ∼ 1180", {-199.9, 839.9}, {-1480, 1480}, true},
        // Whole degrees; its bias spans its range either way, as the other types' do.
        {22, "Pt100", "-200 ∼ 640", "-300 ∼ 1180", {-840, 840}, {-1480, 1480}, false},
        {30, "1∼5V", "1.000 ∼ 5.000", "1.000 ∼ 5.000", {-100, 100}, {-100, 100}, true},
        {32, "-10∼20mV", "-10.00 ∼ 20.00", "-10.00 ∼ 20.00", {-100, 100}, {-100, 100}, true},
        {33, "0∼100mV", "0.0 ∼ 100.0", "0.0 ∼ 100.0", {-100, 100}, {-100, 100}, true},
    };
    return table;
}

// Returns a pointer into the static table.
const InputType* FindInputType(int inp) {
    for (const InputType& type : InputTypeTable()) {
        if (type.inp == inp)
            return &type;
    }
    return nullptr;
}

namespace {

QString RangeEnd(const InputType& type, int unit, int end) {
    // Unit 1 picks the ℉ text and any other unit the ℃ text. The text is split at '∼' and trimmed,
    // so "-200  ∼ 1370" gives "-200" for end 0 and "1370" for end 1.
    const QString range = QString::fromUtf8(unit == 1 ? type.rangeF : type.rangeC);
    return range.section(u'∼', end, end).trimmed();
}

} // namespace

QString RangeHigh(const InputType& type, int unit) {
    return RangeEnd(type, unit, 1);
}

QString RangeLow(const InputType& type, int unit) {
    return RangeEnd(type, unit, 0);
}

FieldLimits BiasLimits(const InputType& type, int unit) {
    // As with the ranges, only unit 1 means ℉.
    return unit == 1 ? type.biasF : type.biasC;
}

QStringList InputTypeNumbers(bool pickerTypes) {
    QStringList numbers;
    for (const InputType& type : InputTypeTable()) {
        if (pickerTypes || type.inInputDialog)
            numbers << QString::number(type.inp);
    }
    return numbers;
}

void FillInputTypeGrid(GridData& grid, const QStringList& headers, bool pickerTypes) {
    int rows = 0;
    // Rows are counted first, so the grid is sized before any row is written.
    for (const InputType& type : InputTypeTable())
        rows += pickerTypes || type.inInputDialog ? 1 : 0;
    grid.setMaxCols(4);
    grid.setMaxRows(rows);
    // Row 0 holds the headers in columns 1 to 4; a missing header text leaves an empty cell.
    for (int col = 1; col <= 4; ++col)
        grid.setText(0, col, headers.value(col - 1));
    int row = 0;
    for (const InputType& type : InputTypeTable()) {
        if (!pickerTypes && !type.inInputDialog)
            continue;
        // Data rows start at 1, below the header row.
        ++row;
        grid.setRowTexts(row, 1,
                         {QString::number(type.inp), QString::fromUtf8(type.name),
                          QString::fromUtf8(type.rangeC), QString::fromUtf8(type.rangeF)});
    }
}

} // namespace kq
