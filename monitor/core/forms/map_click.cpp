/*
 * Turns a parameter map click into a message or a dialog. The register's click action decides
 * first. Only dialog actions go on to the store checks: completeness since opening, the selected
 * station, and, for DialogIfOut, a non-zero OUT.
 */
#include "monitor/core/forms/map_click.h"

namespace kq {

MapClickOutcome MapClick(int col, int row, const ParameterStoreView& store, int selectedStation,
                         int readsAtOpening) {
    const int reg = RegisterAtCell(col, row);
    // A cell with no register gives an empty outcome, which clears the message line.
    if (reg < 0)
        return {};
    const RegisterEntry entry = RegisterEntryOf(reg);
    switch (entry.click) {
    case ClickAction::None:
        return {};
    case ClickAction::ReadOnly:
        return {kMsgReadOnly};
    case ClickAction::NotInSeries:
        return {kMsgNotInSeries};
    case ClickAction::NotInProgram:
        return {kMsgNotInProgram};
    case ClickAction::Dialog:
    case ClickAction::DialogIfOut:
        break;
    }
    if (!store.isCompleteSince(readsAtOpening))
        return {kMsgStoreIncomplete};
    if (!store.isFor(selectedStation))
        return {kMsgStoreOtherMeter};
    if (entry.click == ClickAction::DialogIfOut && store.raw(RegOut) == 0)
        return {kMsgOutZero};
    return {QString(), entry.dialog, entry.alarmNo};
}

} // namespace kq
