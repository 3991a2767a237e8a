/*
 * Reads and vets the monitor's settings files. ReadSettingsFile refuses a missing, non-regular or
 * oversized file before reading it, then checks each line with SettingsLineProblem.
 * ReadSettingsLines adds the empty and line-count checks, and UnusableFileNotice words the
 * operator's notice.
 */
#include "monitor/core/settings_file.h"

#include "common/text_file.h"

#include <QFile>
#include <QFileInfo>

namespace kq {

namespace {

// Decoding turns bytes that are not code page 949 into U+FFFD; neither they nor control characters
// belong in a file a dialog wrote.
bool IsText(const QString& line) {
    // A line fails on any control character below 0x20 except TAB, on DEL, or on the U+FFFD that
    // decoding leaves.
    for (const QChar c : line) {
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F || c == QChar::ReplacementCharacter)
            return false;
    }
    return true;
}

} // namespace

SettingsFile ReadSettingsFile(const QString& path) {
    SettingsFile file;
    const QFileInfo info(path);
    if (!info.exists()) {
        file.problem = QStringLiteral("not found");
        return file;
    }
    if (!info.isFile()) {
        file.problem = QStringLiteral("not a file");
        return file;
    }
    // The size comes from the file's metadata, so an oversized file is never read.
    if (info.size() > kMaxSettingsFileBytes) {
        file.problem = QStringLiteral("larger than %1 KB").arg(kMaxSettingsFileBytes / 1024);
        return file;
    }
    QString error;
    const auto lines = ReadTextLines(path, &error);
    if (!lines) {
        file.problem = QStringLiteral("cannot be read: %1").arg(error);
        return file;
    }
    // On the first bad line, problem names it and every line goes to unchecked; lines is set only
    // when all pass.
    for (int i = 0; i < lines->size(); ++i) {
        file.problem = SettingsLineProblem(lines->at(i), i + 1);
        if (!file.problem.isEmpty()) {
            file.unchecked = *lines;
            return file;
        }
    }
    file.lines = *lines;
    return file;
}

QString SettingsLineProblem(const QString& line, int number) {
    if (line.size() > kMaxSettingsLineLength)
        return QStringLiteral("line %1 is longer than %2 characters").arg(number).arg(kMaxSettingsLineLength);
    if (!IsText(line))
        return QStringLiteral("line %1 is not text").arg(number);
    return QString();
}

std::optional<QStringList> ReadSettingsLines(const QString& path, int count, QString* problem) {
    const SettingsFile file = ReadSettingsFile(path);
    *problem = file.problem;
    if (!file.lines)
        return std::nullopt;
    // Empty is tested before the count, so a file with no lines reports "empty"; with count 7 a
    // five-line file gives "only 5 of 7 lines", and extra lines are kept.
    if (file.lines->isEmpty()) {
        *problem = QStringLiteral("empty");
        return std::nullopt;
    }
    if (file.lines->size() < count) {
        *problem = QStringLiteral("only %1 of %2 lines").arg(file.lines->size()).arg(count);
        return std::nullopt;
    }
    return file.lines;
}

// For example ("Comm.CFG", "empty", "the built-in port settings are in use") gives "Comm.CFG could
// not be used (empty); the built-in port settings are in use."
QString UnusableFileNotice(const QString& fileName, const QString& reason, const QString& consequence) {
    return QStringLiteral("%1 could not be used (%2); %3.").arg(fileName, reason, consequence);
}

} // namespace kq
