/*
 * Checks and writes a settings file: SettingsLinesProblem finds the first line that would not read
 * back as written, WriteProblem adds the folder checks, and WriteSettingsFile writes only when
 * both pass, turning any reason into the operator's notice.
 */
#include "monitor/core/settings/settings_writer.h"

#include "common/settings_file.h"
#include "common/settings_text.h"
#include "common/text_file.h"

#include <QDir>
#include <QFileInfo>

namespace kq {

namespace {

// Why the file cannot be written to the folder, or an empty text when it can.
QString WriteProblem(const QString& cfgFolder, const QStringList& lines) {
    // Lines are checked before the folder, so refused lines never leave a newly made CFG folder
    // behind.
    const QString unreadable = SettingsLinesProblem(lines);
    if (!unreadable.isEmpty())
        return unreadable;
    const QFileInfo folder(cfgFolder);
    if (folder.exists() && !folder.isDir())
        return QStringLiteral("\"%1\" is not a folder").arg(QDir::toNativeSeparators(cfgFolder));
    // QDir::mkdir makes one level only, so a missing parent of the CFG folder fails here.
    if (!folder.exists() && !QDir().mkdir(cfgFolder))
        return QStringLiteral("folder \"%1\" could not be created").arg(QDir::toNativeSeparators(cfgFolder));
    return QString();
}

} // namespace

QString SettingsLinesProblem(const QStringList& lines) {
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.size() > kMaxSettingsLineLength)
            return QStringLiteral("line %1 is longer than %2 characters")
                .arg(i + 1)
                .arg(kMaxSettingsLineLength);
        const QString problem = SettingsTextProblem(line);
        if (!problem.isEmpty())
            return QStringLiteral("line %1 %2").arg(i + 1).arg(problem);
    }
    return QString();
}

bool WriteSettingsFile(const QString& cfgFolder, const QString& fileName, const QStringList& lines,
                       QString* notice) {
    QString reason = WriteProblem(cfgFolder, lines);
    // When WriteProblem finds nothing but writing fails, reason holds what WriteTextLines left in
    // it.
    if (reason.isEmpty() && WriteTextLines(cfgFolder + u'/' + fileName, lines, &reason))
        return true;
    if (notice)
        *notice = QStringLiteral("%1 could not be written (%2); nothing was changed.").arg(fileName, reason);
    return false;
}

} // namespace kq
