#pragma once

#include <QStringList>

#include <limits>

class QString;
class QWidget;

// What a screen reader does to a window, through the same accessibility interfaces the desktop's
// bridge uses. The offscreen platform has no bridge, so accessibility is switched on by hand.
namespace screen_reader {

// Switches accessibility on for the rest of the process, as a screen reader's bridge does at start.
// Returns false where the platform has no accessibility at all.
bool SwitchOn();

// Reads the names of the cells of every table below `window`, and of their row and column headers, in
// the order the bridge hands a table's children out (row by row from the top), at most `mostPerTable`
// cells of each table; returns how many cells were read. The cells read stay known to the tables'
// accessibility interfaces, as they do while the reader holds them.
int ReadTableCells(QWidget* window, int mostPerTable = std::numeric_limits<int>::max());

// Invokes the accessible action `action` of `widget` (QAccessibleActionInterface::toggleAction(),
// pressAction(), ...) as the bridge does when the reader asks for it by the name it was offered;
// false where the widget does not offer that action.
bool DoAction(QWidget* widget, const QString& action);

// The names a screen reader is handed of row `row` of the table `table` (0: the first data row), one
// per column of the table; row -1 gives the column headers. Empty when `table` is no table.
QStringList ReadTableRow(QWidget* table, int row);

} // namespace screen_reader
