#include "common/status_room.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace kq {

QVector<int> ShareStatusRoom(int room, const QVector<StatusPanelNeed>& panels, int stretching) {
    const int count = int(panels.size());
    QVector<int> widths(count, 0);
    qint64 wholeSum = 0;
    for (const StatusPanelNeed& panel : panels)
        wholeSum += panel.whole;
    if (wholeSum <= room) {
        for (int i = 0; i < count; ++i)
            widths[i] = panels[i].whole;
        if (stretching >= 0 && stretching < count)
            widths[stretching] += int(room - wholeSum);
        return widths;
    }
    // A panel whose share would be narrower than its least is given its least, and the others share
    // what is left; pinning one only lowers the others' share, so this ends.
    QVector<bool> pinned(count, false);
    for (int i = 0; i < count; ++i)
        pinned[i] = panels[i].whole <= 0;
    qint64 free = 0;
    qint64 freeWhole = 0;
    for (bool pinnedMore = true; pinnedMore;) {
        pinnedMore = false;
        free = room;
        freeWhole = 0;
        for (int i = 0; i < count; ++i) {
            if (pinned[i])
                free -= panels[i].whole > 0 ? std::min(panels[i].least, panels[i].whole) : 0;
            else
                freeWhole += panels[i].whole;
        }
        for (int i = 0; i < count && freeWhole > 0; ++i) {
            if (!pinned[i] && std::max<qint64>(free, 0) * panels[i].whole / freeWhole < panels[i].least) {
                pinned[i] = true;
                pinnedMore = true;
            }
        }
    }
    qint64 given = 0;
    for (int i = 0; i < count; ++i) {
        if (panels[i].whole <= 0)
            continue;
        widths[i] = pinned[i] ? std::min(panels[i].least, panels[i].whole)
                              : int(std::max<qint64>(free, 0) * panels[i].whole / freeWhole);
        if (!pinned[i])
            given += widths[i];
    }
    // The pixels rounding left over go one each to the shared panels.
    for (int i = 0; i < count && given < free; ++i) {
        if (!pinned[i]) {
            ++widths[i];
            ++given;
        }
    }
    return widths;
}

namespace {

const QString kEllipsis = QStringLiteral("…");

// A path starts with "/" or "~/" after a space, a quote or a bracket; the punctuation after it is
// the sentence's.
const QRegularExpression& PathPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"((?<![^\s"'(\[])~?/[^\s"']*[^\s"':.,;)\]])"));
    return pattern;
}

struct PathInText {
    qsizetype start = 0;
    qsizetype length = 0;
    QString head;     // "/home" or "~": the first folder, always kept
    QStringList rest; // the folders after it and the last name
};

QVector<PathInText> PathsIn(const QString& text) {
    QVector<PathInText> paths;
    for (const QRegularExpressionMatch& match : PathPattern().globalMatch(text)) {
        QStringList parts = match.captured().split(u'/');
        QString head = parts.takeFirst();
        if (head.isEmpty() && !parts.isEmpty())
            head += u'/' + parts.takeFirst();
        paths.append({match.capturedStart(), match.capturedLength(), head, parts});
    }
    return paths;
}

// The text with each path keeping its first folder and at most `kept` names at its end.
QString WithPathsCut(const QString& text, const QVector<PathInText>& paths, qsizetype kept) {
    QString cut = text;
    for (auto path = paths.crbegin(); path != paths.crend(); ++path) {
        if (path->rest.size() <= kept)
            continue;
        const QString shortened =
            path->head + u'/' + kEllipsis + u'/' + path->rest.mid(path->rest.size() - kept).join(u'/');
        cut.replace(path->start, path->length, shortened);
    }
    return cut;
}

// What follows a semicolon says what the program does about it: it gives way before the next file's
// name and reason.
QString WithoutConsequences(const QString& text) {
    static const QRegularExpression consequence(QStringLiteral(R"(; [^;]*?\.(?=\s|$))"));
    return QString(text).replace(consequence, kEllipsis);
}

} // namespace

QString ShortestNotice(const QString& text) {
    return WithoutConsequences(WithPathsCut(text, PathsIn(text), 1));
}

QString FitNotice(const QString& text, const std::function<bool(const QString&)>& fits) {
    if (fits(text))
        return text;
    const QVector<PathInText> paths = PathsIn(text);
    qsizetype longest = 0;
    for (const PathInText& path : paths)
        longest = std::max(longest, path.rest.size());
    for (qsizetype kept = longest - 1; kept >= 1; --kept) {
        const QString cut = WithPathsCut(text, paths, kept);
        if (fits(cut))
            return cut;
    }
    const QString shortest = ShortestNotice(text);
    if (fits(shortest))
        return shortest;
    // The longest run of whole words that fits, found by halving: a longer run never fits where a
    // shorter one did not.
    QVector<qsizetype> wordEnds;
    for (qsizetype i = 1; i < shortest.size(); ++i) {
        if (shortest.at(i).isSpace() && !shortest.at(i - 1).isSpace())
            wordEnds.append(i);
    }
    if (wordEnds.isEmpty())
        return shortest;
    auto cutAt = [&](qsizetype wordEnd) { return shortest.left(wordEnd) + kEllipsis; };
    qsizetype low = 0;
    qsizetype high = wordEnds.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(cutAt(wordEnds.at(middle))))
            low = middle;
        else
            high = middle - 1;
    }
    return cutAt(wordEnds.at(low));
}

} // namespace kq
