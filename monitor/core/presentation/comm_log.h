#pragma once

#include "common/grid_data.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace kq {

// The Communication Data View: 500 rows at most, 512 byte columns after the direction column.
constexpr int kCommLogMaxRows = 500;
constexpr int kCommLogByteColumns = 512;

// Appends one row ("SEND" or "RECV", then one cell per byte) to the Communication Data View `grid`.
// Bytes past the 512th are not shown; each shows as two hex digits when `hex` (as the protocol in use
// shows bytes), else as its character or name.
void AppendCommFrame(GridData& grid, bool hex, QStringView direction, const QByteArray& frame);

// The text a byte is shown with in the Communication Data View.
const QString& CommByteText(quint8 byte, bool hex);

} // namespace kq
