#pragma once

#include <QString>

namespace kq {

// Why a text cannot be kept in a settings file that reads back as written: a control character other
// than TAB (a line break would shift every line after it), or a character code page 949 does not have
// (it would come back as "?"). Empty when it can: "holds a control character", ...
QString SettingsTextProblem(const QString& text);

// The same for what the user typed into the field `field`, in words for the user:
// "Title holds a character outside code page 949; it cannot be saved." Empty when it can be saved.
QString FieldTextProblem(const QString& field, const QString& text);

} // namespace kq
