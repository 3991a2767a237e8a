/*
 * Converts between the data files' date-time texts and whole seconds since the Unix epoch, with no
 * time zone, and answers calendar questions on the same proleptic Gregorian calendar. Both parsers
 * trim blanks and pass the date and time ranges to Combine. Combine reads the fields with the
 * shared data-file readers, refuses impossible values and folds the fields into seconds.
 * FormatDateTime reverses that sum with the civil_from_days steps and writes the text with the
 * shared writer.
 */
#include "viewer/core/date_time_text.h"

#include "common/data_file_format.h"

namespace kq::viewer {

namespace {

template <typename Char> bool IsBlank(Char c) {
    // CodeOf lets one test serve both QChar and char ranges; only space and TAB count as blanks.
    return data_file::detail::CodeOf(c) == ' ' || data_file::detail::CodeOf(c) == '\t';
}

bool IsLeapYear(int year) {
    // For example, 2000 is a leap year (divisible by 400), 1900 is not (divisible by 100 but not
    // by 400), and 2024 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so the leap day ends its year and the day-of-year formula
    // needs no leap test; January and February belong to the year before.
    const int y = year - (month <= 2 ? 1 : 0);
    // Floors toward minus infinity, so the era is also right for negative years.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Maps March..February to 0..11 and adds the days of the months before. For example, March 1
    // gives (153*0+2)/5 = 0 and April 1 gives (153*1+2)/5 = 31.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The final subtraction moves the origin so that 1970-01-01 yields day 0.
    return std::int64_t(era) * 146097 + dayOfEra - 719468;
}

template <typename Char>
std::optional<std::int64_t> Combine(const Char* date, const Char* dateEnd, const Char* time,
                                    const Char* timeEnd, bool* exact) {
    int d[3];
    int t[3];
    // Both readers update the same `exact`, so a non-canonical spelling in either field clears it;
    // a field that cannot be read ends the parse.
    if (!data_file::ReadDateField(date, dateEnd, d, exact) ||
        !data_file::ReadTimeField(time, timeEnd, t, exact))
        return std::nullopt;
    // Refuses day 31 of a 30-day month, February 29 of a common year, hour 24 and second 60. A
    // month outside 1..12 fails here too, because DaysInMonth gives 0 and no day is at most 0.
    if (d[2] < 1 || d[2] > DaysInMonth(d[0], d[1]) || t[0] > 23 || t[1] > 59 || t[2] > 59)
        return std::nullopt;
    // For example, 1970-01-02 01:00:05 gives 1*86400 + 3600 + 5 = 90005.
    return DaysFromCivil(d[0], d[1], d[2]) * 86400 + t[0] * 3600 + t[1] * 60 + t[2];
}

} // namespace

std::optional<std::int64_t> ParseDateTime(QStringView text) {
    const QChar* p = text.data();
    const QChar* end = p + text.size();
    // Trims the outer blanks. The date then runs to the first blank, and the time starts after the
    // whole run of blanks, so several blanks between them are accepted.
    while (p != end && IsBlank(*p))
        ++p;
    while (end != p && IsBlank(*(end - 1)))
        --end;
    const QChar* dateEnd = p;
    while (dateEnd != end && !IsBlank(*dateEnd))
        ++dateEnd;
    const QChar* time = dateEnd;
    while (time != end && IsBlank(*time))
        ++time;
    // The exactness result is dropped here, because this entry accepts every spelling the readers
    // allow.
    bool exact = true;
    return Combine(p, dateEnd, time, end, &exact);
}

std::optional<std::int64_t> ParseDateTimeFields(const char* date, int dateLength, const char* time,
                                                int timeLength, bool* canonical) {
    const char* dateEnd = date + dateLength;
    const char* timeEnd = time + timeLength;
    bool exact = true;
    // Blanks the reader kept (after the date or the time) still convert, but change the text.
    while (dateEnd != date && IsBlank(*(dateEnd - 1))) {
        --dateEnd;
        exact = false;
    }
    while (timeEnd != time && IsBlank(*(timeEnd - 1))) {
        --timeEnd;
        exact = false;
    }
    const auto seconds = Combine(date, dateEnd, time, timeEnd, &exact);
    *canonical = seconds.has_value() && exact;
    return seconds;
}

QString FormatDateTime(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Integer division truncates toward zero, so a negative remainder is moved into 0..86399 by
    // borrowing one day. For example, -1 gives day -1 and rest 86399, which is 23:59:59 of the day
    // before the epoch.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // H. Hinnant's civil_from_days.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted in the March-based year before, so their year moves up by
    // one.
    const int year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));

    char text[data_file::kDateTimeCapacity];
    const int length = data_file::WriteDateTime(text, year, month, day, int(rest / 3600), int(rest / 60 % 60),
                                                int(rest % 60), ' ');
    return QString::fromLatin1(text, length);
}

int DaysInMonth(int year, int month) {
    switch (month) {
    case 2:
        return IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        // Any month outside 1..12 gives 0, so every day of it fails the check in Combine.
        return month >= 1 && month <= 12 ? 31 : 0;
    }
}

int DayOfWeek(int year, int month, int day) {
    // 1970-01-01 was a Thursday.
    const std::int64_t weekday = (DaysFromCivil(year, month, day) + 4) % 7;
    return int(weekday < 0 ? weekday + 7 : weekday);
}

} // namespace kq::viewer
