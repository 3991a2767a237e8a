#pragma once

#include "viewer/core/large_block_allocator.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq::viewer {

enum class XLabelFormat { DateTime, Time, ElapsedTime };

// The records of the open data file and the current selection of them.
//
// A million records must fit in little memory, so a record is its date-time in seconds and its three
// values; the date-time text is rebuilt from the seconds, and only texts that were not written in the
// usual "YYYY-MM-DD HH:MM:SS" form are kept as read. The selection is a list of record numbers, and its
// labels are made on demand from the selected records themselves, so they stay right whatever the
// order of the file's lines.
class RecordStore {
public:
    // The value a record holds where the file had 1E+308 ("no value"); the chart leaves it out.
    static constexpr double kHiddenValue = 1e108;

    // File facts.
    QString gDataFilePath;
    QString gFirstDateTime; // smallest date-time text; empty while there is no record
    QString gLastDateTime;  // largest date-time text

    // The shown range, "YYYY-MM-DD HH:MM:SS" texts.
    QString gRangeStart;
    QString gRangeEnd;

    // 1-based record numbers of the first and last selected record, and the records taken by the last
    // range applied.
    int gSelFirst = 1;
    int gSelLast = 0;
    int gSelCount = 0;

    int recordCount() const { return int(seconds_.size()); }
    QString dateTimeText(int record) const;
    // The record's date-time in seconds; nothing when its text does not convert.
    std::optional<std::int64_t> seconds(int record) const;
    double sv(int record) const { return sv_[std::size_t(record)]; }
    double pv(int record) const { return pv_[std::size_t(record)]; }
    double mv(int record) const { return mv_[std::size_t(record)]; }

    // Loading: clear, append every accepted line, finish.
    void clear();
    // Takes room for `records` records in all; once some are in, also for the texts kept as read.
    void reserve(std::size_t records);
    // `seconds` is empty when the text does not convert; `text` is the text as read, needed only when
    // it is not the usual form of `seconds` (a null view otherwise).
    void append(std::optional<std::int64_t> seconds, QStringView text, double sv, double pv, double mv);
    // Sets the first and last date-time, selects all records and sets the range to the whole file.
    void finishLoad();

    // Selection.
    int selectedCount() const { return allSelected_ ? recordCount() : int(selection_.size()); }
    int selectedRecord(int index) const { return allSelected_ ? index : selection_[std::size_t(index)]; }
    double selectedPV(int index) const { return pv(selectedRecord(index)); }
    double selectedSV(int index) const { return sv(selectedRecord(index)); }
    double selectedMV(int index) const { return mv(selectedRecord(index)); }

    // Takes the records whose date-time lies in [gRangeStart, gRangeEnd], both ends included. A record
    // whose text does not convert is never taken. When nothing is taken the selection stays as it was
    // and false is returned.
    bool applyRange();

    XLabelFormat labelFormat() const { return labelFormat_; }
    void setLabelFormat(XLabelFormat format) { labelFormat_ = format; }
    // The X label of selected record `index` in the label format in force.
    QString selectedLabel(int index) const;

private:
    static constexpr std::int64_t kNoSeconds = INT64_MIN;

    void selectionChanged();
    // The text kept as read for a record; a null view when there is none.
    QStringView keptText(int record) const;
    QStringView keptTextAt(std::size_t k) const;

    template <typename T> using Array = std::vector<T, LargeBlockAllocator<T>>;

    Array<std::int64_t> seconds_;
    Array<double> sv_;
    Array<double> pv_;
    Array<double> mv_;
    // The texts kept as read, one after another in keptChars_: text k belongs to record
    // keptRecords_[k] (ascending) and starts at keptStarts_[k]. One block instead of a string each
    // keeps a million of them cheap.
    std::vector<int> keptRecords_;
    std::vector<std::size_t> keptStarts_;
    std::u16string keptChars_;

    bool allSelected_ = false;
    Array<int> selection_;
    int elapsedOrigin_ = -1; // selection index of the record elapsed times count from
    XLabelFormat labelFormat_ = XLabelFormat::DateTime;
};

// "H:MM:SS" with hours not wrapped at 24 (2 days read 48:00:00); a negative span gets a "-".
QString FormatElapsed(std::int64_t seconds);

} // namespace kq::viewer
