/*
 * Reads and writes the block colour file. Lines go through ParseBlockColours, which checks each
 * field with ColourField. ReadBlockColourFile combines that result with the settings file's own
 * problem to build the operator's notice. BlockColourLines writes each colour as a signed number
 * so that it reads back the same way.
 */
#include "monitor/core/settings/block_colour_file.h"

#include "common/numbers.h"
#include "common/settings_file.h"
#include "common/text_file.h"

#include <QFileInfo>

#include <limits>
#include <optional>

namespace kq {

namespace {

// A field's leading number as a 32-bit colour value, or nothing when the field does not start with
// a number or the number does not fit: such a line was not written by us.
std::optional<quint32> ColourField(QStringView field) {
    // The check before ReadNumber accepts blanks, one sign and one dot before a digit: "  -.5"
    // passes, while "abc" and "" are refused.
    qsizetype at = 0;
    while (at < field.size() && (field[at] == u' ' || field[at] == u'\t'))
        ++at;
    if (at < field.size() && (field[at] == u'+' || field[at] == u'-'))
        ++at;
    if (at < field.size() && field[at] == u'.')
        ++at;
    if (at >= field.size() || !(field[at] >= u'0' && field[at] <= u'9'))
        return std::nullopt;
    // Out-of-range values are refused rather than wrapped. An accepted value keeps its 32 bits, so
    // -1 is stored as 0xFFFFFFFF.
    const long long whole = RoundHalfEven(ReadNumber(field));
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return quint32(qint32(whole));
}

} // namespace

QVector<BlockColour> ParseBlockColours(const QStringList& lines, int meterCount, BlockColour design,
                                       int* garbledLine) {
    // A negative meter count gives an empty list instead of failing.
    QVector<BlockColour> colours(qMax(0, meterCount), design);
    for (int m = 0; m < colours.size() && m < lines.size(); ++m) {
        const QString& line = lines[m];
        const qsizetype comma = line.indexOf(u',');
        const QStringView rest = QStringView(line).mid(comma + 1);
        const std::optional<quint32> back =
            comma < 0 ? std::nullopt : ColourField(QStringView(line).left(comma));
        const std::optional<quint32> fore =
            comma < 0 ? std::nullopt : ColourField(rest.left(rest.indexOf(u',')));
        if (!back || !fore) {
            if (garbledLine)
                *garbledLine = m + 1;
            // The loop stops at the first bad line, so it and every later block keep the design
            // colour.
            break;
        }
        colours[m] = {*back, *fore};
    }
    return colours;
}

QStringList BlockColourLines(const QVector<BlockColour>& colours) {
    QStringList lines;
    lines.reserve(colours.size());
    for (const BlockColour& colour : colours)
        lines << QString::number(qint32(colour.back)) + u',' + QString::number(qint32(colour.fore));
    return lines;
}

QVector<BlockColour> ReadBlockColourFile(const QString& path, int meterCount, BlockColour design,
                                         QString* notice) {
    const SettingsFile file = ReadSettingsFile(path);
    int garbledLine = 0;
    const QVector<BlockColour> colours =
        ParseBlockColours(file.lines.value_or(QStringList()), meterCount, design, &garbledLine);
    // A missing file is the first opening's.
    QString problem = file.lines || file.missing ? QString() : file.problem;
    if (garbledLine)
        problem = QStringLiteral("line %1 is not two colour numbers").arg(garbledLine);
    if (notice && !problem.isEmpty())
        *notice = UnusableFileNotice(
            QFileInfo(path).fileName(), problem,
            garbledLine ? QStringLiteral("the blocks from %1 on show their first colours").arg(garbledLine)
                        : QStringLiteral("the blocks show their first colours"));
    return colours;
}

bool WriteBlockColourFile(const QString& path, const QVector<BlockColour>& colours, QString* error) {
    return WriteTextLines(path, BlockColourLines(colours), error);
}

} // namespace kq
