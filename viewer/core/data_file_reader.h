#pragma once

#include <QString>

namespace kq::viewer {

class RecordStore;

enum class ReadOutcome {
    Loaded,     // at least one record
    CannotRead, // the file could not be opened or read to its end
    NoRecords,  // read, but no line was a record
};

// Reads a data file into the store, replacing what it held, and selects all its records.
//
// A record line has TAB-separated fields: date, time, SV, PV, MV (five fields), or, as the monitor's
// recorder writes them, date, time, SV, PV, OUT1, OUT2 (six fields, OUT1 shown as MV). Any other line
// is skipped. Values are read leniently ("12,5" reads 12, no number reads 0); 1E+308 means "no value".
// Unless the outcome is Loaded the store is left empty; *reason then says why, for the user.
ReadOutcome ReadDataFile(const QString& path, RecordStore& store, QString* reason);

} // namespace kq::viewer
