#pragma once

#include <QString>
#include <QVector>

#include <functional>

namespace kq {

// What one panel of a status row asks for, in pixels.
struct StatusPanelNeed {
    int whole = 0; // its whole text on one line; 0 when it has nothing to say
    int least = 0; // the narrowest it may be made; a panel that never wraps has least == whole
};

// Shares a row's room among its panels by what they say: when every text fits whole on one line each
// panel gets its own width and the stretching panel the rest; otherwise each gets at least its least
// and the room beyond in proportion to its whole text, so that the long texts wrap to about as many
// lines each. An empty panel gets nothing.
QVector<int> ShareStatusRoom(int room, const QVector<StatusPanelNeed>& panels, int stretching);

// The text a notice panel shows: the whole text when it fits; else with the middle folders of each
// path cut out, the last ones going last, so that the file's name and the reason after it stay; else
// without what follows each semicolon (what was done about it); else, as a last resort, cut after a
// whole word with "…" at its end (what a notice names comes first).
QString FitNotice(const QString& text, const std::function<bool(const QString&)>& fits);

// The notice as short as it gets before its end is cut: every path down to its first folder and last
// name, nothing after the semicolons.
QString ShortestNotice(const QString& text);

} // namespace kq
