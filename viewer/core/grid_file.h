#pragma once

#include <QString>

namespace kq {
class GridData;
}

namespace kq::viewer {

// The viewer keeps some settings as saved grids. The file is code page 949 text, CR LF, starting with
// the line "KQ GRID 1", then one "SIZE" line: rows, columns; a full save adds a "HEAD" line (header row,
// column, text) per header text, and a "CELL" line (row, column, back colour, fore colour, text) per data
// cell that holds anything; a data-only save leaves out headers and colours. Fields are TAB-separated; a
// backslash, TAB, CR or LF inside a text is written as \\, \t, \r or \n.
enum class GridSave { Full, DataOnly };

bool SaveGridFile(const QString& path, const GridData& grid, GridSave kind, QString* error = nullptr);

// A number of rows and columns: the largest grid a loader can use, or the size a file declares.
struct GridLimits {
    int rows;
    int cols;
};

// What a load made of a file.
struct GridLoad {
    bool loaded = false;
    // Why a file that stands there and holds something was not loaded: the system's reason, or the
    // line that is no part of such a grid. Empty when the file was loaded, is missing, or holds no
    // byte (nothing to take and nothing to lose).
    QString problem;
    GridLimits declared{}; // the size the file declared, when it was loaded
};

// Loads a saved grid into `grid`. The grid's own size is its layout, which binds: a file declaring
// fewer rows or columns fills the cells it holds and leaves the others as the grid had them, and a file
// declaring more grows the grid. A file that is missing or not such a grid, in whole or in one line,
// that claims a size beyond `limits`, or a header row the grid does not have, leaves the grid as it was.
// A data-only file's headers and colours are the grid's own, as its save leaves them out: any the file
// holds are not taken.
GridLoad LoadGridFile(const QString& path, GridData& grid, GridLimits limits, GridSave kind = GridSave::Full);

} // namespace kq::viewer
