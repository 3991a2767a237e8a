#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

#include <optional>

namespace kq {

// A Windows colour value with the top bit set names a system colour by its index (0x80000005 is the
// window colour, 0x80000008 the window text). These are shown in the palette's colours, so that a
// settings file written on Windows looks right under any desktop theme.
constexpr quint32 kSystemColourBit = 0x80000000u;
constexpr quint32 kSystemWindow = kSystemColourBit | 5;
constexpr quint32 kSystemWindowText = kSystemColourBit | 8;

// The palette role of a system colour; nothing for a plain colour or an index Windows does not have.
std::optional<QPalette::ColorRole> SystemColourRole(quint32 value);

// The colour a Windows value stands for: a plain value 0x00BBGGRR as it is, a system colour from the
// palette, and anything else (an unknown system index) as the palette's `fallback` role.
QColor ResolveWindowsColour(quint32 value, const QPalette& palette, QPalette::ColorRole fallback,
                            QPalette::ColorGroup group = QPalette::Active);

} // namespace kq
