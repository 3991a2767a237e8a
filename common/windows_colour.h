#pragma once

#include <QColor>
#include <QtGlobal>

namespace kq {

// Colours stay Windows values 0x00BBGGRR in the data and the files; only the views convert them.
inline QColor FromWindowsColour(quint32 value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace kq
