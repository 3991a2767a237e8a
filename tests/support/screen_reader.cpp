/*
 * Acts on windows through Qt's accessibility interfaces the way a screen reader's bridge does.
 * SwitchOn() activates the platform's accessibility. The readers then fetch each widget's
 * interface: ReadTableCells() walks a window's tree down to its tables and asks each table cell
 * for its name, while ReadTableRow() and DoAction() work on a single widget.
 */
#include "tests/support/screen_reader.h"

#include <QAccessible>
#include <QWidget>
// Qt's platform interface: the only way to switch accessibility on without a desktop bridge.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>

namespace screen_reader {

namespace {

// Recurses through every non-table child, but stops at a table without descending below its direct
// children. The cap applies to each table separately: with mostPerTable 4, a table of 10 children
// counts 4, and two such tables count 8.
int ReadCells(QAccessibleInterface* iface, int mostPerTable) {
    if (!iface)
        return 0;
    if (iface->tableInterface()) {
        // A table's children are its header row, then each row's header and cells.
        const int count = std::min(iface->childCount(), mostPerTable);
        int read = 0;
        for (int i = 0; i < count; ++i) {
            if (QAccessibleInterface* cell = iface->child(i)) {
                cell->text(QAccessible::Name);
                ++read;
            }
        }
        return read;
    }
    int read = 0;
    for (int i = 0; i < iface->childCount(); ++i)
        read += ReadCells(iface->child(i), mostPerTable);
    return read;
}

} // namespace

bool SwitchOn() {
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility* accessibility = integration ? integration->accessibility() : nullptr;
    if (!accessibility)
        return false;
    accessibility->setActive(true);
    // Reports whether activation actually took effect rather than assuming it did.
    return QAccessible::isActive();
}

int ReadTableCells(QWidget* window, int mostPerTable) {
    return ReadCells(QAccessible::queryAccessibleInterface(window), mostPerTable);
}

bool DoAction(QWidget* widget, const QString& action) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    // False when the widget has no interface, no action interface, or does not offer that name.
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

QStringList ReadTableRow(QWidget* table, int row) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table);
    QAccessibleTableInterface* cells = iface ? iface->tableInterface() : nullptr;
    QStringList names;
    for (int col = 0; cells && col < cells->columnCount(); ++col) {
        // A negative row reads the column descriptions instead of cells. A missing cell gives an
        // empty name, so the list always has one entry per column.
        QAccessibleInterface* cell = row < 0 ? nullptr : cells->cellAt(row, col);
        names << (row < 0 ? cells->columnDescription(col) : cell ? cell->text(QAccessible::Name) : QString());
    }
    return names;
}

} // namespace screen_reader
