/*
 * Converts a filter written as description|patterns pairs into Qt's "description (patterns)"
 * entries joined by ";;". Each pattern is kept, and a lower-case copy is added when the pattern is
 * not already lower case.
 */
#include "common/file_filter.h"

#include <QStringList>

namespace kq {

QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Goes through the pairs; a trailing description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            if (pattern.toLower() != pattern)
                patterns << pattern.toLower();
        }
        QString description = parts[i];
        const qsizetype bracket = description.indexOf(u'(');
        // Drops a pattern list written into the description: "KQ Data(*.KQD)" becomes "KQ Data".
        if (bracket >= 0)
            description.truncate(bracket);
        filters << QStringLiteral("%1 (%2)").arg(description.trimmed(), patterns.join(u' '));
    }
    return filters.join(QLatin1String(";;"));
}

} // namespace kq
