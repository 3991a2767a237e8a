#pragma once

#include "common/numbers.h"

#include <QByteArray>
#include <QChar>
#include <QDateTime>
#include <QString>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

// The data files (".KQD") the monitor records and the viewer reads.
//
// Plain text in code page 949 without a header line: one record per line, each line ended by CR LF,
// fields separated by one TAB, no quoting. The recorder writes ASCII only; a reader also takes a lone
// LF as a line end.
namespace kq::data_file {

constexpr char kExtension[] = ".KQD";
constexpr char kFieldSeparator = '\t';
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

// The fields of a record, in order. The recorder writes all six; a line of five fields holds MV where
// the recorder writes OUT1, so OUT1 is what a viewer shows as MV. A line with fewer or more fields
// holds no record.
enum Field { kDate, kTime, kSv, kPv, kOut1, kOut2, kMv = kOut1 };
constexpr int kRecorderFields = 6;
constexpr int kFewestFields = 5;

// Every record is written with its line end, so a last line without one was cut while it was written (a
// crash, a full disk) and holds no record. Before the next record goes in, the recorder ends such a line
// with kTornLineEnd: its TABs give the line more fields than any record has, so it stays no record for
// every reader, whatever of the record was left, and its own bytes stay as they were.
constexpr char kTornLineEnd[] = "\t\t\t\t\t\t\r\n";
static_assert(sizeof(kTornLineEnd) - 3 == kRecorderFields,
              "a line cut in its first field must still get more fields than a record");

// Date "YYYY-MM-DD" and time "HH:MM:SS", 24-hour wall clock without a time zone.
constexpr char kDateSeparator = '-';
constexpr char kTimeSeparator = ':';
constexpr int kYearDigits = 4;
constexpr int kPartDigits = 2; // month, day, hour, minute and second
// Room WriteDateTime needs: a year of up to eleven characters and the other parts.
constexpr int kDateTimeCapacity = 32;

// A value field of exactly 1E+308 has no value; so has a number beyond the range of a double.
constexpr double kNoValue = 1e308;

// Writes the date field, `between`, and the time field into `out` (room for kDateTimeCapacity
// characters) and returns the length: 19 for the years 0 to 9999. A longer year is written whole and
// a negative one with a "-" before four digits.
int WriteDateTime(char* out, int year, int month, int day, int hour, int minute, int second, char between);

// The fields of one record line.
struct RecordFields {
    const char* begin[kRecorderFields];
    const char* end[kRecorderFields];
    int count = 0; // kFewestFields .. kRecorderFields
};

// Splits a line, taken up to its LF and with a CR before the LF still on it, into its fields.
// False when the line holds no record (too few or too many fields); then *fields is of no use.
inline bool SplitRecordLine(const char* begin, const char* end, RecordFields* fields) {
    if (end != begin && end[-1] == kCarriageReturn)
        --end;
    int n = 0;
    const char* p = begin;
    for (;;) {
        const char* separator =
            static_cast<const char*>(std::memchr(p, kFieldSeparator, std::size_t(end - p)));
        if (n == kRecorderFields)
            return false;
        fields->begin[n] = p;
        fields->end[n] = separator ? separator : end;
        ++n;
        if (!separator)
            break;
        p = separator + 1;
    }
    fields->count = n;
    return n >= kFewestFields;
}

namespace detail {

inline int CodeOf(char c) {
    return static_cast<unsigned char>(c);
}
inline int CodeOf(QChar c) {
    return c.unicode();
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads 1..maxDigits decimal digits; `exact` stays true only when exactly maxDigits were read.
template <typename Char>
bool ReadDigits(const Char*& p, const Char* end, int maxDigits, int* value, bool* exact) {
    int count = 0;
    int v = 0;
    while (p != end && count < maxDigits && CodeOf(*p) >= '0' && CodeOf(*p) <= '9') {
        v = v * 10 + (CodeOf(*p) - '0');
        ++p;
        ++count;
    }
    if (count == 0)
        return false;
    if (count != maxDigits)
        *exact = false;
    *value = v;
    return true;
}

// Reads three numbers joined by `separator` filling the whole range.
template <typename Char>
bool ReadTriple(const Char* p, const Char* end, char separator, int firstDigits, int parts[3], bool* exact) {
    if (!ReadDigits(p, end, firstDigits, &parts[0], exact))
        return false;
    for (int k = 1; k < 3; ++k) {
        if (p == end || CodeOf(*p) != separator)
            return false;
        ++p;
        if (!ReadDigits(p, end, kPartDigits, &parts[k], exact))
            return false;
    }
    return p == end;
}

} // namespace detail

// Reads a date field (year, month, day) or a time field (hour, minute, second) that fills [p, end).
// Parts written with fewer digits are taken too, but clear *exact, which stays true only for a field
// written as WriteDateTime writes it. The parts are not checked against the calendar.
template <typename Char> bool ReadDateField(const Char* p, const Char* end, int parts[3], bool* exact) {
    return detail::ReadTriple(p, end, kDateSeparator, kYearDigits, parts, exact);
}
template <typename Char> bool ReadTimeField(const Char* p, const Char* end, int parts[3], bool* exact) {
    return detail::ReadTriple(p, end, kTimeSeparator, kPartDigits, parts, exact);
}

// The number of a value field, read leniently: "." is the decimal point whatever the locale, "12,5"
// reads 12 and a field without a number reads 0 (ReadNumber). Nothing for "no value".
inline std::optional<double> ReadValueField(const char* begin, const char* end) {
    // Plain numbers ("250.0", "-3", "1E+308") go straight to from_chars, which gives what ReadNumber
    // gives for them; anything else takes the lenient path.
    const bool plain = begin != end &&
                       (detail::IsDigit(*begin) ||
                        (*begin == '-' && end - begin > 1 && (detail::IsDigit(begin[1]) || begin[1] == '.')));
    double value = 0.0;
    bool done = false;
    if (plain) {
        const auto result = std::from_chars(begin, end, value);
        done = result.ec == std::errc() && result.ptr == end;
    }
    if (!done)
        value = ReadNumber(QString::fromLatin1(begin, end - begin));
    if (value == kNoValue || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace kq::data_file

namespace kq {

// The values of one record as the monitor grid holds them: SV and PV as register integers with
// `decimals` decimal places, OUT1 and OUT2 in tenths.
struct RecordValues {
    int decimals = 0;
    long long sv = 0;
    long long pv = 0;
    long long out1 = 0;
    long long out2 = 0;
};

// One record line: date TAB time TAB SV TAB PV TAB OUT1 TAB OUT2 CR LF. SV and PV carry exactly
// `decimals` decimals, OUT1 and OUT2 one, "." as the decimal point and "-" before a negative value.
QByteArray DataRecordLine(const QDateTime& time, const RecordValues& values);

} // namespace kq
