/*
 * Keeps per-screen print preview settings in a twelve-column grid file, one row per caption, and
 * converts between a row and PreviewSettings. load rereads the file each time, finds the caption's
 * row and takes only the columns the file declared. save finds or appends the row, writes every
 * column and saves the whole grid through SaveSettingsFile, passing on the last load's problem.
 * Because save works on the grid as the last load left it, a load belongs before a save. The free
 * functions supply zoom mode texts, page-range checks and the print header and footer strings.
 */
#include "viewer/core/print_preview_settings.h"

#include "common/numbers.h"
#include "common/paths.h"
#include "viewer/core/grid_file.h"
#include "viewer/core/settings_file_guard.h"

#include <algorithm>
#include <cmath>

namespace kq::viewer {

namespace {

// More callers than this are no settings table of ours.
constexpr GridLimits kLimits{500, PreviewSettingsFile::kColumnCount};

const char* const kHeads[PreviewSettingsFile::kColumnCount] = {
    "화면명",        "Type",        "Multi Col Count", "Multi Row Count", "Percent", "Top Margin",
    "Bottom Margin", "Left Margin", "Right Margin",    "Header",          "Footer",  "Paper Direction"};

const QString kFont1 = QStringLiteral("/fn\"Arial\" /fz\"20\"/fb1 /fi0 /fu0 /fk0 /fs1");
const QString kFont2 = QStringLiteral("/fn\"Arial\" /fz\"12\"/fb1 /fi0 /fu0 /fk0 /fs2");
const QString kFont3 = QStringLiteral("/fn\"Arial\" /fz\"16\"/fb1 /fi0 /fu0 /fk0 /fs3");

QString Kept(const QString& text) {
    // Each cell text is cut to kMaxPrintText characters before it reaches a setting.
    return text.left(kMaxPrintText);
}

int PageNumber(const QString& digits, int pageCount) {
    // Clamps to 1..pageCount, and a page count below 1 counts as 1. For example, with 5 pages, "7"
    // gives 5 and "0" gives 1.
    pageCount = std::max(1, pageCount);
    const double number = ReadNumber(digits);
    if (number > pageCount)
        return pageCount;
    return number < 1 ? 1 : int(number);
}

} // namespace

const QStringList& ZoomModeTexts() {
    static const QStringList texts{QStringLiteral("WHOLE PAGE"),  QStringLiteral("NORMAL SIZE"),
                                   QStringLiteral("PERCENTAGE"),  QStringLiteral("PAGE WIDTH"),
                                   QStringLiteral("PAGE HEIGHT"), QStringLiteral("MULTIPLE PAGE")};
    return texts;
}

std::optional<int> ZoomStateOf(const QString& modeText) {
    // The index in the list is the zoom state number, and the match is made in capitals, so "whole
    // page" gives 0 and an unknown text gives nothing.
    const qsizetype index = ZoomModeTexts().indexOf(modeText.toUpper());
    if (index < 0)
        return std::nullopt;
    return int(index);
}

bool PreviewSettings::operator==(const PreviewSettings& other) const {
    return zoomMode == other.zoomMode && multiCols == other.multiCols && multiRows == other.multiRows &&
           percent == other.percent && margins == other.margins && header == other.header &&
           footer == other.footer && landscape == other.landscape;
}

PreviewSettingsFile::PreviewSettingsFile(QString path) : path_(std::move(path)) {
    setHeads();
}

void PreviewSettingsFile::setHeads() {
    // The column count is forced to twelve before the heads are written, so the heads always fill
    // columns 1..12.
    SprdConfigFile.setMaxCols(kColumnCount);
    for (int col = 1; col <= kColumnCount; ++col)
        SprdConfigFile.setHeaderText(0, col, QString::fromUtf8(kHeads[col - 1]));
}

int PreviewSettingsFile::rowOf(const QString& caption) const {
    for (int row = 1; row <= SprdConfigFile.maxRows(); ++row) {
        if (SprdConfigFile.text(row, kCaption) == caption)
            return row;
    }
    return 0;
}

PreviewSettings PreviewSettingsFile::load(const QString& caption, const PreviewSettings& current) {
    // The table's layout is its twelve columns; its rows are the file's.
    SprdConfigFile.setMaxRows(0);
    const GridLoad read = LoadGridFile(path_, SprdConfigFile, kLimits);
    problem_ = read.problem;
    notice_ = UnusableSettingsNotice(path_, problem_,
                                     QStringLiteral("the preview starts with its built-in settings"));
    if (!read.loaded) {
        // A table written anew keeps this first row empty.
        SprdConfigFile.setMaxRows(1);
        setHeads();
        return current;
    }
    // The heads are set again because a full load writes the file's own header texts over them.
    setHeads();
    const int row = rowOf(caption);
    if (row == 0)
        return current;
    // A column the file does not hold leaves its setting as it is.
    const auto held = [&](int col) { return col <= read.declared.cols; };
    const auto cell = [&](int col) { return Kept(SprdConfigFile.text(row, col)); };
    PreviewSettings settings = current;
    if (held(kType)) {
        const double type = ReadNumber(cell(kType));
        // Type 0 is the whole-page mode, and a whole number n from 1 to kMultiplePage picks the
        // text at index n; a fraction or an out-of-range number keeps the current mode.
        if (type == 0)
            settings.zoomMode = ZoomModeTexts().at(kWholePage);
        else if (type == std::floor(type) && type >= 1 && type <= kMultiplePage)
            settings.zoomMode = ZoomModeTexts().at(int(type));
    }
    const auto take = [&](int col, QString& setting) {
        if (held(col))
            setting = cell(col);
    };
    take(kMultiCols, settings.multiCols);
    take(kMultiRows, settings.multiRows);
    take(kPercent, settings.percent);
    // The four margins sit in consecutive columns from kMarginTop, in the order of the margins
    // array.
    for (int k = 0; k < 4; ++k)
        take(kMarginTop + k, settings.margins[std::size_t(k)]);
    take(kHeader, settings.header);
    take(kFooter, settings.footer);
    if (held(kPaperDirection))
        settings.landscape = ReadNumber(cell(kPaperDirection)) == 2;
    return settings;
}

bool PreviewSettingsFile::save(const QString& caption, const PreviewSettings& settings, QString* error) {
    int row = rowOf(caption);
    // A caption with no row gets a new row appended, and its caption cell is filled once.
    if (row == 0) {
        row = SprdConfigFile.maxRows() + 1;
        SprdConfigFile.setMaxRows(row);
        SprdConfigFile.setText(row, kCaption, caption);
    }
    // A zoom mode text outside the known list leaves the Type cell as it was.
    if (const auto state = ZoomStateOf(settings.zoomMode))
        SprdConfigFile.setText(row, kType, QString::number(*state));
    SprdConfigFile.setRowTexts(row, kMultiCols,
                               {settings.multiCols, settings.multiRows, settings.percent, settings.margins[0],
                                settings.margins[1], settings.margins[2], settings.margins[3],
                                settings.header, settings.footer,
                                settings.landscape ? QStringLiteral("2 ") : QStringLiteral("1 ")});
    return SaveSettingsFile(
        path_, problem_,
        [&](QString* reason) { return SaveGridFile(path_, SprdConfigFile, GridSave::Full, reason); }, error);
}

QString PreviewSettingsPath() {
    return ProgramFolder() + QLatin1String("/PrintPreView.CFG");
}

QString NumChoose(const QString& text) {
    QString digits;
    // Keeps only ASCII digits, so "p. 1 2" gives "12" and a text without digits gives an empty
    // string.
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

QString CheckedStartPage(const QString& text, int pageCount) {
    return QString::number(PageNumber(NumChoose(text), pageCount));
}

QString CheckedEndPage(const QString& text, const QString& startPage, int pageCount) {
    const int end = PageNumber(NumChoose(text), pageCount);
    const double start = ReadNumber(startPage);
    // The raw start is compared with the clamped end. If the start is later, the end becomes the
    // clamped start: with 5 pages, a start of "4" and an end of "2" give 4, and a start of "9" and
    // an end of "3" give 5.
    return QString::number(start > end ? PageNumber(NumChoose(startPage), pageCount) : end);
}

QString PrintHead(const QString& header, const QString& printDate) {
    // Both font definitions come before the text parts, and the print date comes last, after the
    // page-number part.
    return kFont1 + kFont2 + QLatin1String("/f1/c") + header + QLatin1String("/n/n/n/n/n/f2/rPage #/p/n") +
           printDate;
}

QString PrintFoot(const QString& footer) {
    // The footer uses only the third font definition.
    return kFont3 + QLatin1String("/f3/c") + footer;
}

} // namespace kq::viewer
