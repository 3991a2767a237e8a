#pragma once

#include <QString>

#include <cstddef>

class QFile;

namespace kq::viewer {

class RecordStore;

enum class ReadOutcome {
    Loaded,     // at least one record
    CannotRead, // not a regular file, or it could not be opened or read to its end
    NoRecords,  // read, but no line was a record
};

// What a read cost, for the bounds the reader keeps, and what it left out.
struct ReadCounters {
    std::size_t bytesRead = 0;       // taken from the file, each byte once
    std::size_t peakBufferBytes = 0; // the largest line buffer held
    int decoderOpenings = 0;         // code page converters opened
    int longLinesSkipped = 0;
    int otherLinesSkipped = 0; // short enough, but no record; blank lines are not counted

    // Every line that held something but no record.
    int linesSkipped() const { return longLinesSkipped + otherLinesSkipped; }
};

// A line longer than this is no record: it is skipped to its line break without being held.
constexpr std::size_t kMaxLineBytes = 4096;
// The date and the time of a record are kept to this many characters each.
constexpr int kMaxDateTimeFieldChars = 32;

// Reads a data file into the store, replacing what it held, and selects all its records.
//
// A record line has TAB-separated fields: date, time, SV, PV, MV (five fields), or, as the monitor's
// recorder writes them, date, time, SV, PV, OUT1, OUT2 (six fields, OUT1 shown as MV). Any other line
// is skipped, and so is a last line without its line end: it was cut while it was written. Values are read
// leniently ("12,5" reads 12, no number reads 0); 1E+308 and a number beyond the range of a double (1E+309)
// mean "no value". A file that starts with UTF-8's byte-order mark is UTF-8; the reader takes at most the
// bytes the file held when it was opened. Unless the outcome is Loaded the store is left empty; *reason
// then says why, for the user. `through`, when given, is the object the file is opened and read through
// (a test's, that acts between reads).
ReadOutcome ReadDataFile(const QString& path, RecordStore& store, QString* reason,
                         ReadCounters* counters = nullptr, QFile* through = nullptr);

} // namespace kq::viewer
