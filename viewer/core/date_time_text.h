#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace kq::viewer {

// Date-times of the data files are handled as whole seconds since 1970-01-01 00:00:00 on the proleptic
// Gregorian calendar, without time zones: the files hold wall-clock texts, and local-time rules
// (daylight saving) would make an hour vanish or repeat. Parsing by hand keeps a million records fast.

// Reads "YYYY-MM-DD HH:MM:SS" (month, day and time parts may have one digit, blanks around the text and
// between date and time are allowed). Returns nothing for any other text or an impossible date or time.
std::optional<std::int64_t> ParseDateTime(QStringView text);

// The same for the two ASCII fields of a data line; `canonical` tells whether the fields were written
// exactly as FormatDateTime writes them, so the text need not be kept beside the seconds.
std::optional<std::int64_t> ParseDateTimeFields(const char* date, int dateLength, const char* time,
                                                int timeLength, bool* canonical);

// "YYYY-MM-DD HH:MM:SS".
QString FormatDateTime(std::int64_t seconds);

// Days of a month, February by the Gregorian leap-year rule; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Day of the week of a date, Sunday 0 .. Saturday 6.
int DayOfWeek(int year, int month, int day);

} // namespace kq::viewer
