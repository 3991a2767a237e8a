#include "monitor/core/recording/data_file.h"

#include "common/data_file_format.h"
#include "common/paths.h"
#include "common/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>

namespace kq {

QDate DataFileDate(const QDateTime& now, int dayHour, int dayMinute) {
    const QDate today = now.date();
    const QString changeTime =
        today.toString(QStringLiteral("yyyy-MM-dd")) +
        QStringLiteral(" %1:%2:00").arg(dayHour, 2, 10, QChar(u'0')).arg(dayMinute, 2, 10, QChar(u'0'));
    const QString present = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return changeTime > present ? today.addDays(-1) : today;
}

QString DataFileName(const QString& stem, int station, bool daily, int dayHour, int dayMinute,
                     const QDateTime& now) {
    QString name = stem + u'_' + QStringLiteral("%1").arg(station, 2, 10, QChar(u'0'));
    if (daily)
        name += u'_' + DataFileDate(now, dayHour, dayMinute).toString(QStringLiteral("yyyyMMdd"));
    return name + QLatin1String(data_file::kExtension);
}

QString DataFolderPath(const QString& folderText, const QString& programFolder) {
    const QString mapped = MapWindowsPath(folderText);
    if (mapped.isEmpty() || QDir::isAbsolutePath(mapped))
        return mapped;
    return programFolder + u'/' + mapped;
}

QString DataFolderProblem(const QString& folder) {
    if (folder.isEmpty())
        return QStringLiteral("no data folder is set");
    const QStringList parts = folder.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    if (parts.contains(QStringLiteral("..")))
        return QStringLiteral("the data folder \"%1\" must not contain \"..\"").arg(folder);
    return QString();
}

QString DataFileNameProblem(const QString& stem) {
    // A ":" would name a drive or, on Windows, a stream of another file.
    const bool stemLeavesFolder = stem.contains(u'/') || stem.contains(u'\\') || stem.contains(u':') ||
                                  stem.contains(QStringLiteral(".."));
    if (stemLeavesFolder)
        return QStringLiteral("the file name \"%1\" must not contain \"/\", \"\\\", \":\" or \"..\"")
            .arg(stem);
    return QString();
}

QString DataTargetProblem(const QString& folder, const QString& stem) {
    const QString folderProblem = DataFolderProblem(folder);
    return folderProblem.isEmpty() ? DataFileNameProblem(stem) : folderProblem;
}

namespace {

// Opens the data file for appending only when it is missing or a regular file: a FIFO would block the
// open until someone reads it, a device or a link's target is no data file of ours.
bool OpenForAppend(QFile& file, const QString& path, bool* existed, QString* error) {
    *error = WriteTargetProblem(path);
    if (!error->isEmpty())
        return false;
    *existed = QFileInfo::exists(path);
    // Unbuffered, so that the line goes to the file in the write below and a failure shows there.
    return OpenRegularDescriptor(file, path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW,
                                 QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, error);
}

bool AppendWhole(const QString& path, const QByteArray& line, QString* error) {
    QFile file;
    bool existed = false;
    if (!OpenForAppend(file, path, &existed, error))
        return false;
    const qint64 before = file.size();
    qint64 written = file.write(line);
    if (written >= 0 && written < line.size()) {
        // A short write leaves no reason behind; writing the rest either completes the line or says why not.
        const qint64 more = file.write(line.constData() + written, line.size() - written);
        if (more > 0)
            written += more;
    }
    if (written == line.size())
        return true;
    *error = file.errorString();
    file.resize(before);
    file.close();
    if (!existed)
        QFile::remove(path);
    return false;
}

} // namespace

bool AppendRecord(const QString& path, const QByteArray& line, QString* error) {
    const QString folder = QFileInfo(path).path();
    QString reason;
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        reason = QStringLiteral("the folder %1 cannot be created").arg(folder);
    else if (AppendWhole(path, line, &reason))
        return true;
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

} // namespace kq
