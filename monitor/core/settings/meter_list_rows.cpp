/*
 * Reads SetEnv.INI into the Usable Meter dialog's 99 rows, starting from the designed rows. Each
 * line is checked on its own, so a bad line leaves only its row at "X" while later lines are still
 * read. The first bad line, or the file's own problem, becomes the notice. CleanDescription keeps
 * a description within its line when it is written.
 */
#include "monitor/core/settings/meter_list_rows.h"

#include "common/settings_file.h"

namespace kq {

QString CleanDescription(const QString& text) {
    // Cutting comes first, so the length counts characters before replacement; DEL (0x7F) is
    // blanked along with the C0 controls.
    QString clean = text.left(kMaxDescriptionLength);
    for (QChar& c : clean) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    return clean;
}

MeterListRows ReadMeterListRows(const QString& cfgFolder, QString* notice) {
    // Starting from the designed rows means every skipped or absent line leaves "X" and no
    // description.
    MeterListRows rows = DesignedMeterRows();
    const QString path = cfgFolder + QLatin1String("/SetEnv.INI");
    const SettingsFile file = ReadSettingsFile(path);
    // When the whole file failed its check, the unchecked lines are still examined one by one, so
    // only the bad ones are lost.
    const QStringList& lines = file.lines ? *file.lines : file.unchecked;
    // A missing file is the first start's; the designed rows are what it means.
    const bool wholeFileUnusable = !file.lines && file.unchecked.isEmpty() && !file.missing;
    QString problem = wholeFileUnusable ? file.problem : QString();
    int firstBad = 0;
    // Lines past the 99th station are ignored.
    for (int i = 0; i < lines.size() && i < kStationCount; ++i) {
        const QString& line = lines.at(i);
        QString lineProblem = SettingsLineProblem(line, i + 1);
        // Only the first two TAB fields are used, so text after a second TAB is dropped from the
        // description.
        const QStringList fields = line.split(u'\t');
        if (lineProblem.isEmpty() && line.isEmpty())
            lineProblem = QStringLiteral("line %1 is empty").arg(i + 1);
        else if (lineProblem.isEmpty() && fields.size() < 2)
            lineProblem = QStringLiteral("line %1 has no TAB").arg(i + 1);
        if (!lineProblem.isEmpty()) {
            // Only the first bad line is reported; later bad lines are skipped without a notice.
            if (!firstBad) {
                firstBad = i + 1;
                problem = lineProblem;
            }
            continue;
        }
        rows[i].usable = fields[0];
        rows[i].description = fields[1];
    }
    if (notice && !problem.isEmpty()) {
        *notice = firstBad ? QStringLiteral(
                                 "SetEnv.INI could not be read whole (%1); station %2 is shown as not in "
                                 "use, and OK writes it so.")
                                 .arg(problem)
                                 .arg(firstBad)
                           : UnusableFileNotice(QStringLiteral("SetEnv.INI"), problem,
                                                QStringLiteral("every station is shown as not in use"));
    }
    return rows;
}

} // namespace kq
