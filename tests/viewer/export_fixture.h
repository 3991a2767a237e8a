#pragma once

#include "tests/support/file_size_limit.h"
#include "tests/support/special_files.h"
#include "viewer/core/date_time_text.h"
#include "viewer/core/record_store.h"

#include <QList>
#include <QString>

// A record of a fixture store: its date-time text as read and its values.
struct FixtureRecord {
    QString dateTime;
    double sv, pv, mv;
};

// Fills the store as the reader would: texts that are not in the usual form are kept as read.
inline void FillStore(kq::viewer::RecordStore& store, const QList<FixtureRecord>& records) {
    using namespace kq::viewer;
    store.clear();
    for (const FixtureRecord& r : records) {
        const auto seconds = ParseDateTime(r.dateTime);
        const bool usual = seconds && FormatDateTime(*seconds) == r.dateTime;
        store.append(seconds, usual ? QStringView() : QStringView(r.dateTime), r.sv, r.pv, r.mv);
    }
    store.finishLoad();
}

// Records k = 0 .. count - 1 one second apart from 2024-01-02 00:00:00: PV = k, SV = k / 2, MV = -k; record
// `noValueAt` has no PV.
inline void FillSeconds(kq::viewer::RecordStore& store, int count, int noValueAt = -1) {
    using namespace kq::viewer;
    store.clear();
    store.reserve(std::size_t(count));
    const std::int64_t start = *ParseDateTime(u"2024-01-02 00:00:00");
    for (int k = 0; k < count; ++k)
        store.append(start + k, QStringView(), k / 2.0, k == noValueAt ? RecordStore::kHiddenValue : k, -k);
    store.finishLoad();
}
