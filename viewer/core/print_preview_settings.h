#pragma once

#include "common/grid_data.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kq::viewer {

// The zoom modes of the print preview, in the order of their numbers in the settings file and of the
// preview's zoom states.
const QStringList& ZoomModeTexts(); // "WHOLE PAGE", "NORMAL SIZE", "PERCENTAGE", ...
enum ZoomState { kWholePage, kNormalSize, kPercentage, kPageWidth, kPageHeight, kMultiplePage };
// The state of a mode text, compared in capitals; nothing for a text that is no mode.
std::optional<int> ZoomStateOf(const QString& modeText);

// What the preview's inputs hold, as their texts.
struct PreviewSettings {
    QString zoomMode = QStringLiteral("WHOLE PAGE");
    QString multiCols = QStringLiteral("0");
    QString multiRows = QStringLiteral("0");
    QString percent = QStringLiteral("100");
    std::array<QString, 4> margins{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("0")}; // top, bottom, left, right in mm
    QString header;
    QString footer;
    bool landscape = false;

    bool operator==(const PreviewSettings& other) const;
};

// The longest header or footer kept: the settings table of every caller stays a small file.
constexpr int kMaxPrintText = 255;

// The preview's settings per caller caption, one row each, kept in PrintPreView.CFG in the program
// folder as a saved grid of 12 columns.
class PreviewSettingsFile {
public:
    enum Column {
        kCaption = 1,
        kType,
        kMultiCols,
        kMultiRows,
        kPercent,
        kMarginTop,
        kMarginBottom,
        kMarginLeft,
        kMarginRight,
        kHeader,
        kFooter,
        kPaperDirection,
        kColumnCount = kPaperDirection
    };

    // `path`: the settings file; PreviewSettingsPath() for the program's own.
    explicit PreviewSettingsFile(QString path);

    // Reads the file and gives the settings of `caption`; the start states when the file cannot be
    // read or holds no row for it. `current` is what the inputs hold before (kept for a zoom
    // number that names no mode).
    PreviewSettings load(const QString& caption, const PreviewSettings& current = PreviewSettings());
    // The operator's text naming the file and the reason when the last load found it there but could
    // not use it; empty otherwise.
    const QString& notice() const { return notice_; }
    // Puts the settings in the row of `caption` (a new row at the end when there is none) and writes
    // the whole table, unless the file could not be used: it holds the rows of other windows too, and
    // is never written over (settings_file_guard.h). False, with the file and the reason in *error,
    // when it is not written.
    bool save(const QString& caption, const PreviewSettings& settings, QString* error = nullptr);

    GridData SprdConfigFile{0, kColumnCount};

private:
    void setHeads();
    int rowOf(const QString& caption) const;

    QString path_;
    QString problem_; // why the file could not be used at the last load
    QString notice_;
};

QString PreviewSettingsPath();

// Keeps only the characters "0" .. "9" of a text, in order.
QString NumChoose(const QString& text);

// A page box's text after an edit: digits only, then at most `pageCount` and at least 1.
QString CheckedStartPage(const QString& text, int pageCount);
// The same for the end page box, which then is never below the start page.
QString CheckedEndPage(const QString& text, const QString& startPage, int pageCount);

// The page head and foot of a printed grid in the print code language: font 1 (Arial 20 bold) centred
// header text, five line feeds, then in font 2 (Arial 12 bold) right-aligned "Page #" with the page
// number, a line feed and the print date; the foot is the footer text centred in font 3 (Arial 16 bold).
QString PrintHead(const QString& header, const QString& printDate);
QString PrintFoot(const QString& footer);

} // namespace kq::viewer
