#include "common/system_colour.h"

#include "common/windows_colour.h"

#include <array>

namespace kq {

namespace {

using Role = QPalette::ColorRole;

// The system colours by index (COLOR_SCROLLBAR = 0 ... COLOR_MENUBAR = 30) and the palette roles that
// play their part on this desktop; index 25 is unused.
constexpr int kUnused = -1;
constexpr std::array<int, 31> kRoles{
    Role::Button,          // scroll bar
    Role::Window,          // desktop
    Role::Highlight,       // active caption
    Role::Mid,             // inactive caption
    Role::Window,          // menu
    Role::Base,            // window
    Role::Shadow,          // window frame
    Role::WindowText,      // menu text
    Role::Text,            // window text
    Role::HighlightedText, // caption text
    Role::Button,          // active border
    Role::Button,          // inactive border
    Role::Dark,            // application workspace
    Role::Highlight,       // highlight
    Role::HighlightedText, // highlighted text
    Role::Button,          // button face
    Role::Dark,            // button shadow
    Role::PlaceholderText, // grey text
    Role::ButtonText,      // button text
    Role::WindowText,      // inactive caption text
    Role::Light,           // button highlight
    Role::Shadow,          // 3D dark shadow
    Role::Midlight,        // 3D light
    Role::ToolTipText,     // info text
    Role::ToolTipBase,     // info back
    kUnused,
    Role::Link,      // hot-tracked item
    Role::Highlight, // gradient active caption
    Role::Mid,       // gradient inactive caption
    Role::Highlight, // menu highlight
    Role::Window,    // menu bar
};

} // namespace

std::optional<QPalette::ColorRole> SystemColourRole(quint32 value) {
    if (!(value & kSystemColourBit))
        return std::nullopt;
    const quint32 index = value & ~kSystemColourBit;
    if (index >= kRoles.size() || kRoles[index] == kUnused)
        return std::nullopt;
    return QPalette::ColorRole(kRoles[index]);
}

QColor ResolveWindowsColour(quint32 value, const QPalette& palette, QPalette::ColorRole fallback,
                            QPalette::ColorGroup group) {
    if (!(value & kSystemColourBit))
        return FromWindowsColour(value);
    return palette.color(group, SystemColourRole(value).value_or(fallback));
}

} // namespace kq
