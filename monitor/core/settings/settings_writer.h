#pragma once

#include <QString>
#include <QStringList>

namespace kq {

// Writes a settings file of the CFG folder whole: code page 949, CR LF, through a temporary file that
// replaces the old one only when every byte is written. The CFG folder is created (one level) when it
// is missing. On failure the old file stays as it was and *notice gets the text for the operator,
// naming the file and why: "<name> could not be written (<reason>); nothing was changed."
// Why these lines cannot be a settings file that reads back as written: a line longer than the loaders
// take, a control character other than TAB (a line break would shift every line after it), or a
// character code page 949 does not have. Empty when they can.
QString SettingsLinesProblem(const QStringList& lines);

bool WriteSettingsFile(const QString& cfgFolder, const QString& fileName, const QStringList& lines,
                       QString* notice);

} // namespace kq
