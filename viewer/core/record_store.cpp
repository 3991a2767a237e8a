/*
 * Keeps the records of a data file as four parallel arrays (seconds and the three values), with
 * only the date-time texts that are not in the usual form stored as read in one shared character
 * block, indexed by a sorted list of record numbers. Loading runs clear, then reserve and append
 * for each accepted line, then finishLoad, which sets the first and last date-time and selects
 * every record. applyRange narrows the selection to a list of record numbers. Every selection
 * change goes through selectionChanged, which finds the record that selectedLabel counts elapsed
 * times from.
 */
#include "viewer/core/record_store.h"

#include "viewer/core/date_time_text.h"

#include <algorithm>

namespace kq::viewer {

// A text kept as read takes priority; otherwise the usual form is rebuilt from the seconds.
QString RecordStore::dateTimeText(int record) const {
    const QStringView text = keptText(record);
    if (!text.isNull())
        return text.toString();
    return FormatDateTime(seconds_[std::size_t(record)]);
}

// kNoSeconds marks a record whose text did not convert, and it is given back as nothing.
std::optional<std::int64_t> RecordStore::seconds(int record) const {
    const std::int64_t value = seconds_[std::size_t(record)];
    if (value == kNoSeconds)
        return std::nullopt;
    return value;
}

QStringView RecordStore::keptText(int record) const {
    // A binary search works because append pushes record numbers in increasing order.
    const auto it = std::lower_bound(keptRecords_.begin(), keptRecords_.end(), record);
    if (it == keptRecords_.end() || *it != record)
        return QStringView();
    return keptTextAt(std::size_t(it - keptRecords_.begin()));
}

QStringView RecordStore::keptTextAt(std::size_t k) const {
    // Text k ends where text k+1 starts, and the last one ends with the block: with starts {0, 19}
    // and 40 characters, text 1 is [19, 40).
    const std::size_t end = k + 1 < keptStarts_.size() ? keptStarts_[k + 1] : keptChars_.size();
    return QStringView(keptChars_.data() + keptStarts_[k], qsizetype(end - keptStarts_[k]));
}

void RecordStore::clear() {
    gFirstDateTime.clear();
    gLastDateTime.clear();
    gRangeStart.clear();
    gRangeEnd.clear();
    // Release the memory as well: the next file may be much smaller.
    Array<std::int64_t>().swap(seconds_);
    // Swapping with an empty array gives the memory back, which clear() alone would keep.
    Array<double>().swap(sv_);
    Array<double>().swap(pv_);
    Array<double>().swap(mv_);
    std::vector<int>().swap(keptRecords_);
    std::vector<std::size_t>().swap(keptStarts_);
    std::u16string().swap(keptChars_);
    allSelected_ = false;
    Array<int>().swap(selection_);
    // First 1 and last 0 mark an empty selection.
    gSelFirst = 1;
    gSelLast = 0;
    gSelCount = 0;
    selectionChanged();
}

void RecordStore::reserve(std::size_t records) {
    seconds_.reserve(records);
    sv_.reserve(records);
    pv_.reserve(records);
    mv_.reserve(records);
    // Kept texts in the share and of the length seen so far.
    if (keptRecords_.empty())
        return;
    // keptRecords_ is not empty here, so there is at least one record to divide by. With 50 kept
    // of 1000 records, reserving 20000 takes room for 1000 kept texts of the average length so
    // far.
    const double share = double(keptRecords_.size()) / double(recordCount());
    const auto kept = std::size_t(double(records) * share);
    keptRecords_.reserve(kept);
    keptStarts_.reserve(kept);
    keptChars_.reserve(std::size_t(double(keptChars_.size()) / double(keptRecords_.size()) * double(kept)));
}

void RecordStore::append(std::optional<std::int64_t> seconds, QStringView text, double sv, double pv,
                         double mv) {
    if (!text.isNull()) {
        // recordCount() before the push is the new record's number, so keptRecords_ stays
        // ascending.
        keptRecords_.push_back(recordCount());
        keptStarts_.push_back(keptChars_.size());
        keptChars_.append(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    }
    seconds_.push_back(seconds.value_or(kNoSeconds));
    sv_.push_back(sv);
    pv_.push_back(pv);
    mv_.push_back(mv);
}

void RecordStore::finishLoad() {
    // Room was taken for every line of the file; give it back when many lines were no records.
    if (seconds_.capacity() > 2 * seconds_.size()) {
        seconds_.shrink_to_fit();
        sv_.shrink_to_fit();
        pv_.shrink_to_fit();
        mv_.shrink_to_fit();
    }
    // Texts in the usual form order like their seconds, so only the extremes among them and the texts
    // kept as read need comparing as texts.
    std::int64_t smallest = INT64_MAX;
    std::int64_t largest = kNoSeconds;
    std::size_t kept = 0;
    // kept walks keptRecords_ in step with k, so each kept record is skipped in one pass without a
    // search.
    for (std::size_t k = 0; k < seconds_.size(); ++k) {
        if (kept < keptRecords_.size() && keptRecords_[kept] == int(k)) {
            ++kept;
            continue;
        }
        smallest = std::min(smallest, seconds_[k]);
        largest = std::max(largest, seconds_[k]);
    }
    gFirstDateTime.clear();
    gLastDateTime.clear();
    // largest stays kNoSeconds when no record outside the kept ones was seen, and the extremes
    // then come from the kept texts alone.
    if (largest != kNoSeconds) {
        gFirstDateTime = FormatDateTime(smallest);
        gLastDateTime = FormatDateTime(largest);
    }
    for (std::size_t k = 0; k < keptRecords_.size(); ++k) {
        const QStringView text = keptTextAt(k);
        // An empty extreme takes the first kept text directly, because there is nothing yet to
        // compare against.
        if (gFirstDateTime.isEmpty() || text.compare(gFirstDateTime) < 0)
            gFirstDateTime = text.toString();
        if (gLastDateTime.isEmpty() || text.compare(gLastDateTime) > 0)
            gLastDateTime = text.toString();
    }
    gRangeStart = gFirstDateTime;
    gRangeEnd = gLastDateTime;

    // With everything selected, selectedRecord(i) is simply i, so no list of a million numbers is
    // built.
    allSelected_ = true;
    Array<int>().swap(selection_);
    gSelFirst = 1;
    gSelLast = recordCount();
    gSelCount = recordCount();
    selectionChanged();
}

bool RecordStore::applyRange() {
    // The count is cleared first, so a range that fails to parse reports nothing taken while the
    // selection stays as it was.
    gSelCount = 0;
    const auto start = ParseDateTime(gRangeStart);
    const auto end = ParseDateTime(gRangeEnd);
    if (!start || !end)
        return false;
    Array<int> taken;
    for (std::size_t k = 0; k < seconds_.size(); ++k) {
        const std::int64_t value = seconds_[k];
        // Both ends are included, and records without seconds are skipped, so they are never
        // taken.
        if (value != kNoSeconds && value >= *start && value <= *end)
            taken.push_back(int(k));
    }
    gSelCount = int(taken.size());
    if (taken.empty())
        return false;
    allSelected_ = false;
    selection_ = std::move(taken);
    // The selection holds 0-based record numbers, and these fields are 1-based.
    gSelFirst = selection_.front() + 1;
    gSelLast = selection_.back() + 1;
    selectionChanged();
    return true;
}

void RecordStore::selectionChanged() {
    // The origin is the first selected record that has seconds; it stays -1 when there is none.
    elapsedOrigin_ = -1;
    const int count = selectedCount();
    for (int i = 0; i < count; ++i) {
        if (seconds_[std::size_t(selectedRecord(i))] != kNoSeconds) {
            elapsedOrigin_ = i;
            break;
        }
    }
}

QString RecordStore::selectedLabel(int index) const {
    const int record = selectedRecord(index);
    switch (labelFormat_) {
    case XLabelFormat::DateTime:
        return dateTimeText(record);
    case XLabelFormat::Time:
        // Dropping the first 11 characters of "YYYY-MM-DD HH:MM:SS" leaves "HH:MM:SS".
        return dateTimeText(record).mid(11);
    case XLabelFormat::ElapsedTime:
        break;
    }
    const std::int64_t value = seconds_[std::size_t(record)];
    // A record without seconds, or a selection with no origin, gets an empty label.
    if (value == kNoSeconds || elapsedOrigin_ < 0)
        return QString();
    if (index == elapsedOrigin_)
        return QStringLiteral("0");
    // The span can be negative when the file's lines are out of order: with the origin at
    // 10:00:00, a record at 09:59:30 reads "-0:00:30".
    return FormatElapsed(value - seconds_[std::size_t(selectedRecord(elapsedOrigin_))]);
}

QString FormatElapsed(std::int64_t seconds) {
    const bool negative = seconds < 0;
    // Example: 90061 s gives 25 hours, 1 minute and 1 second, which reads "25:01:01".
    const std::int64_t s = negative ? -seconds : seconds;
    return QStringLiteral("%1%2:%3:%4")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(s / 3600)
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace kq::viewer
