#pragma once

#include <QString>
#include <QStringList>

namespace kq {

// Writes a settings file of the CFG folder whole: code page 949, CR LF, through a temporary file that
// replaces the old one only when every byte is written. The CFG folder is created (one level) when it
// is missing. On failure the old file stays as it was and *notice gets the text for the operator,
// naming the file and why: "<name> could not be written (<reason>); nothing was changed."
bool WriteSettingsFile(const QString& cfgFolder, const QString& fileName, const QStringList& lines,
                       QString* notice);

} // namespace kq
