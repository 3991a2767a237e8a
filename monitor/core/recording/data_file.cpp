#include "monitor/core/recording/data_file.h"

#include "common/data_file_format.h"
#include "common/paths.h"
#include "common/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>

#include <optional>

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
// open until someone reads it, a device or a link's target is no data file of ours. Readable too, for
// its last byte.
bool OpenForAppend(QFile& file, const QString& path, bool* existed, QString* error) {
    *error = WriteTargetProblem(path);
    if (!error->isEmpty())
        return false;
    *existed = QFileInfo::exists(path);
    // Unbuffered, so that the line goes to the file in the write below and a failure shows there.
    return OpenRegularDescriptor(file, path, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW,
                                 QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered, error);
}

// What must go before a new record so that it starts a line of its own: a crash or a full disk can
// have cut the last line short, and a record glued to it would be no record for a reader. The cut line
// is ended so that no reader takes it for a record either. Nothing when the file cannot tell its last
// byte.
std::optional<QByteArray> LineEndBefore(QFile& file, qint64 size) {
    if (size == 0)
        return QByteArray();
    char last = 0;
    if (!file.seek(size - 1) || file.read(&last, 1) != 1)
        return std::nullopt;
    if (last == data_file::kLineFeed)
        return QByteArray();
    return QByteArray(data_file::kTornLineEnd);
}

bool AppendWhole(const QString& path, const QByteArray& record, QString* error) {
    QFile file;
    bool existed = false;
    if (!OpenForAppend(file, path, &existed, error))
        return false;
    const qint64 before = file.size();
    const std::optional<QByteArray> lineEnd = LineEndBefore(file, before);
    if (!lineEnd) {
        *error = file.errorString();
        return false;
    }
    // One write, so that the line end and the record go to the file together or not at all.
    const QByteArray line = *lineEnd + record;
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
