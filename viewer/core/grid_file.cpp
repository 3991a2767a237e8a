/*
 * Saves a GridData as tagged, TAB-separated lines and loads such files back into a grid. A load
 * reads the whole file through ReadSettingsFile, checks the signature and the SIZE line, and
 * parses every later line into a Parsed buffer. Only when every line passes is the grid grown,
 * cleared within the declared area and filled, so a bad line leaves the grid untouched. Escape and
 * Unescape let a text that holds a TAB, CR, LF or backslash survive the split into lines and
 * fields.
 */
#include "viewer/core/grid_file.h"

#include "common/grid_data.h"
#include "common/settings_file.h"
#include "common/text_file.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace kq::viewer {

namespace {

const QString kSignature = QStringLiteral("KQ GRID 1");
// Settings grids are a few lines; anything far larger is no such file, and is not read into memory.
constexpr qint64 kMaxFileBytes = 64 * 1024;

// The backslash itself is doubled; otherwise a text holding a backslash followed by t would load
// back as a TAB.
QString Escape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Only the four escapes that Escape writes are accepted; a lone trailing backslash or any other
// escape makes the line invalid.
bool Unescape(const QString& text, QString* out) {
    out->clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            *out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i].unicode()) {
        case '\\':
            *out += u'\\';
            break;
        case 't':
            *out += u'\t';
            break;
        case 'r':
            *out += u'\r';
            break;
        case 'n':
            *out += u'\n';
            break;
        default:
            return false;
        }
    }
    return true;
}

bool ReadInt(const QString& text, int* value) {
    bool ok = false;
    *value = text.toInt(&ok);
    return ok;
}

bool ReadColour(const QString& text, quint32* value) {
    bool ok = false;
    *value = text.toUInt(&ok);
    return ok;
}

// Holds a file's entire content before any of it reaches the grid, so a load is applied either in
// full or not at all.
struct Parsed {
    int rows = 0;
    int cols = 0;
    struct Head {
        int headerRow, col;
        QString text;
    };
    struct Cell {
        int row, col;
        quint32 back, fore;
        bool coloured;
        QString text;
    };
    std::vector<Head> heads;
    std::vector<Cell> cells;
};

// Line 2 declares the size; the lines after it may not grow it.
bool ParseSize(const QString& line, GridLimits limits, Parsed& parsed) {
    // Negative sizes and sizes past the limits fail before anything is sized by them. For example,
    // with limits of 500 x 12, "SIZE\t501\t12" is refused.
    const QStringList fields = line.split(u'\t');
    return fields.size() == 3 && fields[0] == QLatin1String("SIZE") && ReadInt(fields[1], &parsed.rows) &&
           ReadInt(fields[2], &parsed.cols) && parsed.rows >= 0 && parsed.cols >= 0 &&
           parsed.rows <= limits.rows && parsed.cols <= limits.cols;
}

// Every index is checked against the declared size and the grid's own header rows before anything is
// sized by it: a file never adds header rows.
bool ParseLine(const QString& line, int headerRows, Parsed& parsed) {
    const QStringList fields = line.split(u'\t');
    // split always returns at least one field, so fields[0] exists even for an empty line, which
    // then matches neither kind and fails.
    const QString& kind = fields[0];
    if (kind == QLatin1String("HEAD") && fields.size() == 4) {
        Parsed::Head head;
        // Header column 0 is accepted because the save writes header columns from 0; data cells
        // need a row and a column of at least 1.
        if (!ReadInt(fields[1], &head.headerRow) || !ReadInt(fields[2], &head.col) || head.headerRow < 0 ||
            head.headerRow >= headerRows || head.col < 0 || head.col > parsed.cols ||
            !Unescape(fields[3], &head.text))
            return false;
        parsed.heads.push_back(head);
        return true;
    }
    if (kind == QLatin1String("CELL") && fields.size() == 6) {
        Parsed::Cell cell;
        // An empty back-colour field marks an uncoloured cell, and its fore field is then not
        // read, so the two empty fields of a data-only line pass.
        cell.coloured = !fields[3].isEmpty();
        if (!ReadInt(fields[1], &cell.row) || !ReadInt(fields[2], &cell.col) || cell.row < 1 ||
            cell.row > parsed.rows || cell.col < 1 || cell.col > parsed.cols ||
            !Unescape(fields[5], &cell.text))
            return false;
        if (cell.coloured && (!ReadColour(fields[3], &cell.back) || !ReadColour(fields[4], &cell.fore)))
            return false;
        parsed.cells.push_back(cell);
        return true;
    }
    return false;
}

} // namespace

bool SaveGridFile(const QString& path, const GridData& grid, GridSave kind, QString* error) {
    // The SIZE line always carries the grid's whole size, in a data-only save too.
    QStringList lines{kSignature, QStringLiteral("SIZE\t%1\t%2").arg(grid.maxRows()).arg(grid.maxCols())};
    const bool full = kind == GridSave::Full;
    if (full) {
        for (int headerRow = 0; headerRow < grid.headerRowCount(); ++headerRow) {
            for (int col = 0; col <= grid.maxCols(); ++col) {
                const QString text = grid.headerText(headerRow, col);
                if (!text.isEmpty())
                    lines << QStringLiteral("HEAD\t%1\t%2\t%3").arg(headerRow).arg(col).arg(Escape(text));
            }
        }
    }
    for (int row = 1; row <= grid.maxRows(); ++row) {
        for (int col = 1; col <= grid.maxCols(); ++col) {
            const QString text = grid.text(row, col);
            const quint32 back = grid.backColor(row, col);
            const quint32 fore = grid.foreColor(row, col);
            const bool coloured =
                full && (back != GridData::kDefaultColour || fore != GridData::kDefaultColour);
            if (text.isEmpty() && !coloured)
                continue;
            const QString colours =
                coloured ? QStringLiteral("%1\t%2").arg(back).arg(fore) : QStringLiteral("\t");
            lines << QStringLiteral("CELL\t%1\t%2\t%3\t%4").arg(row).arg(col).arg(colours, Escape(text));
        }
    }
    return WriteTextLines(path, lines, error);
}

GridLoad LoadGridFile(const QString& path, GridData& grid, GridLimits limits, GridSave kind) {
    GridLoad load;
    const SettingsFile file = ReadSettingsFile(path, kMaxFileBytes);
    // A missing or empty file loads nothing and reports no problem; the grid stays as it was.
    if (file.missing || file.zeroBytes)
        return load;
    if (!file.lines) {
        load.problem = file.problem;
        return load;
    }
    const QStringList& lines = *file.lines;
    if (lines.isEmpty() || lines.front() != kSignature) {
        load.problem = QStringLiteral("line 1 is not \"%1\"").arg(kSignature);
        return load;
    }
    if (lines.size() < 2) {
        load.problem = QStringLiteral("line 2, the size, is missing");
        return load;
    }
    Parsed parsed;
    if (!ParseSize(lines.at(1), limits, parsed)) {
        load.problem = QStringLiteral("line 2 is not the size of a grid of at most %1 x %2 cells")
                           .arg(limits.rows)
                           .arg(limits.cols);
        return load;
    }
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // Header rows are checked against the grid's present header row count, so a file can fill
        // existing header rows but never add one.
        if (!ParseLine(lines.at(i), grid.headerRowCount(), parsed)) {
            load.problem = QStringLiteral("line %1 is not a cell or a header of this grid").arg(i + 1);
            return load;
        }
    }
    // Never smaller than the layout: the cells a shorter file leaves out keep what they hold, and a
    // save then writes the whole layout again.
    grid.setMaxRows(std::max(grid.maxRows(), parsed.rows));
    grid.setMaxCols(std::max(grid.maxCols(), parsed.cols));
    // Only the declared area is cleared; cells beyond it in a larger layout keep their content.
    for (int row = 1; row <= parsed.rows; ++row) {
        for (int col = 1; col <= parsed.cols; ++col)
            grid.setText(row, col, QString());
    }
    // A save writes no empty header (the grid's own stays), so an empty one in a file blanks none: what
    // was loaded is what a save and a second load give back.
    const bool full = kind == GridSave::Full;
    for (const Parsed::Head& head : parsed.heads) {
        if (full && !head.text.isEmpty())
            grid.setHeaderText(head.headerRow, head.col, head.text);
    }
    // Cells are applied in file order, so when the same row and column appear twice, the last
    // line's text wins.
    for (const Parsed::Cell& cell : parsed.cells) {
        grid.setText(cell.row, cell.col, cell.text);
        if (full && cell.coloured) {
            grid.setBackColor(cell.row, cell.col, cell.back);
            grid.setForeColor(cell.row, cell.col, cell.fore);
        }
    }
    load.loaded = true;
    load.declared = {parsed.rows, parsed.cols};
    return load;
}

} // namespace kq::viewer
