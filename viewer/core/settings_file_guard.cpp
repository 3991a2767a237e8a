/*
 * Two helpers share the rule that a settings file which was found but could not be used is never
 * written over: one builds the operator's notice about it, and the other refuses the write and
 * explains why.
 */
#include "viewer/core/settings_file_guard.h"

#include "common/settings_file.h"

#include <QDir>
#include <QFileInfo>

namespace kq::viewer {

QString UnusableSettingsNotice(const QString& path, const QString& problem, const QString& consequence) {
    // An empty problem gives an empty notice, so callers can pass it on without checking.
    if (problem.isEmpty())
        return QString();
    return UnusableFileNotice(QFileInfo(path).fileName(), problem,
                              consequence + QLatin1String(", and the file is not written over"));
}

bool SaveSettingsFile(const QString& path, const QString& problem, const std::function<bool(QString*)>& write,
                      QString* error) {
    QString reason;
    // When a problem stands, write is never called; otherwise write fills reason only when it
    // fails.
    if (!problem.isEmpty())
        reason = QStringLiteral("it could not be used (%1), so it is not written over").arg(problem);
    else if (write(&reason))
        return true;
    if (error)
        *error = QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), reason);
    return false;
}

} // namespace kq::viewer
