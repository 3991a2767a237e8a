// Feeds arbitrary bytes as each of the viewer's grid settings files (HSM.CFG, GDisp.CFG, GColor.CFG
// and PrintPreView.CFG) and loads them as the viewer does: whatever the bytes, a load stays within the
// layout and limits of its grid, refuses without touching the grid, and what it took survives a save.

#include "fuzz_property.h"

#include "common/grid_data.h"
#include "viewer/core/print_preview_settings.h"
#include "viewer/core/viewer_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kq;
using namespace kq::viewer;

namespace {

// The program folder the loaders read, one for the whole run.
const QTemporaryDir& Home() {
    static const QTemporaryDir home;
    static const bool ready = home.isValid() && QDir(home.path()).mkpath(QStringLiteral("CFG")) &&
                              qputenv("KQ_HOME", QFile::encodeName(home.path()));
    Require(ready, "a program folder for the loaders");
    return home;
}

void Place(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
            "the input is written");
}

enum class Compare { TextsOnly, TextsAndColours };

bool SameGrid(const GridData& a, const GridData& b, Compare compare) {
    if (a.maxRows() != b.maxRows() || a.maxCols() != b.maxCols() || a.headerRowCount() != b.headerRowCount())
        return false;
    for (int headerRow = 0; headerRow < a.headerRowCount(); ++headerRow) {
        for (int col = 0; col <= a.maxCols(); ++col) {
            if (a.headerText(headerRow, col) != b.headerText(headerRow, col))
                return false;
        }
    }
    for (int row = 1; row <= a.maxRows(); ++row) {
        for (int col = 0; col <= a.maxCols(); ++col) {
            if (a.text(row, col) != b.text(row, col))
                return false;
            if (compare == Compare::TextsAndColours && (a.backColor(row, col) != b.backColor(row, col) ||
                                                        a.foreColor(row, col) != b.foreColor(row, col)))
                return false;
        }
    }
    return true;
}

// Loads `Settings` from the file it keeps and checks the properties every grid settings file has.
// `load` tells whether the file was taken; the layout a fresh `Settings` has is the only one a load
// may leave. Code page 949 files are written back as they were read, so what a load took survives a
// save and a second load.
template <typename Settings, typename Load>
void FuzzSettingsGrid(Load load, Compare saved, bool codePage949) {
    const Settings fresh;
    Settings loaded;
    const bool taken = load(loaded);
    Require(loaded.grid.maxRows() == fresh.grid.maxRows() && loaded.grid.maxCols() == fresh.grid.maxCols() &&
                loaded.grid.headerRowCount() == fresh.grid.headerRowCount(),
            "a settings grid keeps its layout");
    if (!taken) {
        Require(SameGrid(loaded.grid, fresh.grid, Compare::TextsAndColours),
                "a refused file changes nothing");
        return;
    }
    if (!codePage949)
        return;
    Require(loaded.save(), "a loaded grid is saved");
    Settings reloaded;
    load(reloaded);
    Require(SameGrid(loaded.grid, reloaded.grid, saved), "a saved grid loads as it was");
}

void FuzzPreview(const QString& path) {
    PreviewSettingsFile file(path);
    file.load(QStringLiteral("Data List"));
    const GridData& grid = file.SprdConfigFile;
    // The rows are the file's, up to the table's own bound.
    Require(grid.maxRows() <= 500, "the preview table holds at most 500 rows");
    Require(grid.maxCols() == PreviewSettingsFile::kColumnCount && grid.headerRowCount() == 1,
            "the preview table keeps its columns and header row");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QDir home(Home().path());
    const bool codePage949 = !bytes.startsWith("\xEF\xBB\xBF");

    Place(home.filePath(QStringLiteral("CFG/HSM.CFG")), bytes);
    FuzzSettingsGrid<ScaleSettings>([](ScaleSettings& s) { return s.load(); }, Compare::TextsAndColours,
                                    codePage949);
    Place(home.filePath(QStringLiteral("CFG/GColor.CFG")), bytes);
    FuzzSettingsGrid<LineColours>([](LineColours& s) { return s.load(); }, Compare::TextsAndColours,
                                  codePage949);
    // GDisp.CFG keeps its texts alone; its loader tells a refusal by its notice.
    Place(home.filePath(QStringLiteral("CFG/GDisp.CFG")), bytes);
    FuzzSettingsGrid<DisplayEnable>(
        [](DisplayEnable& s) {
            QString notice;
            s.load(&notice);
            return notice.isEmpty();
        },
        Compare::TextsOnly, codePage949);

    const QString preview = home.filePath(QStringLiteral("PrintPreView.CFG"));
    Place(preview, bytes);
    FuzzPreview(preview);
    return 0;
}
