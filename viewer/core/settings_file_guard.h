#pragma once

#include <QString>

#include <functional>

namespace kq::viewer {

// The viewer's settings files are read once and written whole from what the viewer holds. A file that
// stands there but could not be used (unreadable, not a regular file, garbled) gives the built-in
// settings, and the operator is told; it is never written over, since what it holds may be what the
// operator wants back. Only a missing file, or one that holds no byte, gives the built-in settings
// without a word.

// "<name> could not be used (<problem>); <consequence>, and the file is not written over.", or an
// empty text when `problem` is empty.
QString UnusableSettingsNotice(const QString& path, const QString& problem, const QString& consequence);

// Writes the file at `path` through `write` unless `problem` (why it could not be used) stands. False,
// with the file and the reason in *error, when it was not written.
bool SaveSettingsFile(const QString& path, const QString& problem, const std::function<bool(QString*)>& write,
                      QString* error);

} // namespace kq::viewer
