#pragma once

#include <QString>
#include <QVector>

namespace kq {

constexpr int kStationCount = 99;
// A description longer than this is cut: the file's lines stay far below what its reader takes.
constexpr int kMaxDescriptionLength = 200;

inline const QString kMeterInUse = QStringLiteral("O");
inline const QString kMeterNotInUse = QStringLiteral("X");

// One line of SetEnv.INI: the "Usable" mark (exactly "O" for a meter in use) and the description.
struct MeterListRow {
    QString usable = kMeterNotInUse;
    QString description;

    bool inUse() const { return usable == kMeterInUse; }
    bool operator==(const MeterListRow& o) const {
        return usable == o.usable && description == o.description;
    }
};

// Always kStationCount rows; row i stands for station i + 1.
using MeterListRows = QVector<MeterListRow>;

inline MeterListRows DesignedMeterRows() {
    return MeterListRows(kStationCount);
}

// A description as it can stand in its line: TAB, line breaks and other control characters become
// blanks, and it is cut to kMaxDescriptionLength characters.
QString CleanDescription(const QString& text);

// The rows of SetEnv.INI in the CFG folder as the Usable Meter dialog shows them: line n gives row n,
// its text before the first TAB the mark, the text after it the description. A line that cannot be
// read (empty, without a TAB, not text) leaves its row at the designed content ("X", no description)
// and the lines after it are still read, so that OK, which writes every row, drops none the user did
// not see. The rows past the end of the file keep the designed content, as all rows do when the file is
// missing or cannot be used at all. *notice, when given, tells the operator of the first line or the
// file that could not be read; it is left as it was for a sound or missing file.
MeterListRows ReadMeterListRows(const QString& cfgFolder, QString* notice = nullptr);

} // namespace kq
