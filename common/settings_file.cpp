/*
 * Loads settings files with a bounded read, splits the decoded text into lines and rejects the
 * whole file at the first line that is too long or is not text. In that case it keeps every line
 * as read for readers that can use the part before that line. ReadSettingsLines adds a minimum
 * line count on top, and UnusableFileNotice puts any reason into words for the operator.
 */
#include "common/settings_file.h"

#include "common/text_file.h"

namespace kq {

namespace {

// Decoding turns bytes that are no character, or not a whole one, into U+FFFD; neither they nor control
// characters belong in a file a dialog wrote.
bool IsText(const QString& line) {
    for (const QChar c : line) {
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F || c == QChar::ReplacementCharacter)
            return false;
    }
    return true;
}

} // namespace

SettingsFile ReadSettingsFile(const QString& path, qint64 maxBytes, Links links) {
    SettingsFile file;
    // A missing path is found before reading, so a first start shows in `missing` and not only in
    // the reader's error text.
    if (LookAtPath(path, links).kind == PathKind::Missing) {
        file.missing = true;
        file.problem = QStringLiteral("not found");
        return file;
    }
    QString error;
    const auto bytes = ReadBoundedFile(path, maxBytes, &error, links);
    if (!bytes) {
        file.problem = error;
        return file;
    }
    // zeroBytes is taken from the raw bytes, so a file holding only a UTF-8 mark has no lines but
    // is not counted as zero bytes.
    file.zeroBytes = bytes->isEmpty();
    const QStringList lines = SplitLines(DecodeText(*bytes));
    for (int i = 0; i < lines.size(); ++i) {
        // Lines are numbered from 1 for the message; problem is set again for each line, so it
        // stays empty when every line passes.
        file.problem = SettingsLineProblem(lines.at(i), i + 1);
        if (!file.problem.isEmpty()) {
            file.unchecked = lines;
            return file;
        }
    }
    file.lines = lines;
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
    // A file that could not be used has no lines and keeps the reader's problem text.
    if (!file.lines)
        return std::nullopt;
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

QString UnusableFileNotice(const QString& fileName, const QString& reason, const QString& consequence) {
    return QStringLiteral("%1 could not be used (%2); %3.").arg(fileName, reason, consequence);
}

} // namespace kq
