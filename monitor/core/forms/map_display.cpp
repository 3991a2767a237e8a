/*
 * Turns the store's raw register values into parameter map texts and numbers. MapCellText picks a
 * format by each register's display rule. MapValue applies the input-range decimal choice.
 * RefreshMap rewrites the value columns, and ShowMapCurrent recolours them.
 */
#include "monitor/core/forms/map_display.h"

#include "common/numbers.h"
#include "monitor/core/meter/control_code_lists.h"
#include "monitor/core/meter/field_value.h"
#include "monitor/core/meter/register_map.h"
#include "monitor/core/presentation/main_grids.h"

#include <QStringList>

namespace kq {

namespace {

// The text of code v from a list counted from `first`; `other` outside it.
QString CodeText(int v, const QStringList& texts, int first, const QString& other) {
    // Example: v 3 with first 1 gives index 2, the third text. Negative or too-large indexes give
    // `other`.
    const int index = v - first;
    return index >= 0 && index < texts.size() ? texts[index] : other;
}

} // namespace

QString MapCellText(int reg, const ParameterStoreView& store, const QString& previous) {
    const RegisterEntry entry = RegisterEntryOf(reg);
    const int v = store.raw(reg);
    switch (entry.display) {
    case DisplayRule::Raw:
        return store.text(reg);
    case DisplayRule::Dec:
        return FormatScaled(v, store.decimals());
    case DisplayRule::One:
        return FormatTenths(v);
    case DisplayRule::OnOff:
        return v == 0 ? QStringLiteral("OFF") : QStringLiteral("ON");
    case DisplayRule::HourMin:
        return v == 0 ? QStringLiteral("Hour") : QStringLiteral("Min");
    case DisplayRule::StdLow:
        return v == 0 ? QStringLiteral("STD") : QStringLiteral("LOW");
    case DisplayRule::AtCode:
        if (v == 0)
            return QStringLiteral("OFF");
        // Codes 1 to 3 show as their number. Any other non-zero code, negatives included, shows
        // AUTO.
        return v >= 1 && v <= 3 ? QString::number(v) : QStringLiteral("AUTO");
    case DisplayRule::RetCode: {
        const CodeList codes = RetransmissionCodes(store.isNewModel());
        // A retransmission code outside the list shows an empty cell.
        return CodeText(v, codes.texts, codes.first, QString());
    }
    case DisplayRule::Protocol:
        // An unknown protocol code keeps what the cell showed before.
        return CodeText(v, {"STD", "SUM", "ASCII", "RTU"}, 0, previous);
    case DisplayRule::Bps:
        return CodeText(v, {"600", "1200", "2400", "4800", "9600", "14400", "19200"}, 0,
                        QStringLiteral("= ? ="));
    case DisplayRule::Parity:
        // Every code other than 0 and 1 shows ODD.
        return CodeText(v, {"NONE", "EVEN"}, 0, QStringLiteral("ODD"));
    case DisplayRule::RevDir:
        return v == 0 ? QStringLiteral("REV") : QStringLiteral("DIR");
    case DisplayRule::Hysteresis:
        // Hysteresis is shown in tenths when the OUT register is 4 or more, otherwise in the
        // meter's decimals.
        return store.raw(RegOut) >= 4 ? FormatTenths(v) : FormatScaled(v, store.decimals());
    case DisplayRule::Unit:
        return v == 0 ? QStringLiteral("℃") : QStringLiteral("℉");
    case DisplayRule::InputRange:
        switch (store.raw(RegInp)) {
        case 30:
            return FormatScaled(v, 3);
        case 32:
            // Tenths shown with two decimals.
            return FormatScaled(10LL * v, 2);
        case 33:
            return FormatTenths(v);
        default:
            return FormatScaled(v, store.decimals());
        }
    case DisplayRule::BurnOut:
        return CodeText(v, {"OFF", "UP"}, 0, QStringLiteral("DOWN"));
    }
    // Reached only for a rule value outside the cases above.
    return previous;
}

double MapValue(int reg, const ParameterStoreView& store) {
    int decimals = store.decimals();
    // The same choice as InputSettingsForm::rangeDecimals. Type 32 yields one decimal here,
    // although MapCellText shows it with two.
    if (RegisterEntryOf(reg).display == DisplayRule::InputRange) {
        switch (store.raw(RegInp)) {
        case 30:
            decimals = 3;
            break;
        case 32:
        case 33:
            decimals = 1;
            break;
        default:
            break;
        }
    }
    return RegisterToValue(store.raw(reg), decimals);
}

void RefreshMap(const ParameterStoreView& store, GridData& map) {
    // The value cells are the even columns from 2 to kMapCols. Each cell's current text is passed
    // as `previous`.
    for (int col = 2; col <= kMapCols; col += 2) {
        for (int row = 1; row <= kMapRows; ++row) {
            const int reg = RegisterAtCell(col, row);
            map.setText(row, col, MapCellText(reg, store, map.text(row, col)));
        }
    }
}

void ShowMapCurrent(GridData& map, bool current) {
    // Recolours the whole of each value column at once.
    for (int col = 2; col <= kMapCols; col += 2)
        map.setBlockForeColor(1, col, kMapRows, col,
                              current ? GridData::kDefaultColour : kMapNotCurrentColour);
}

} // namespace kq
