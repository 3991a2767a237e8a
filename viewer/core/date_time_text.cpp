#include "viewer/core/date_time_text.h"

namespace kq::viewer {

namespace {

int CodeOf(char c) {
    return static_cast<unsigned char>(c);
}
int CodeOf(QChar c) {
    return c.unicode();
}

template <typename Char> bool IsBlank(Char c) {
    return CodeOf(c) == ' ' || CodeOf(c) == '\t';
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

// Reads three numbers joined by `separator` ("2024-01-02" or "10:00:00") filling the whole range.
template <typename Char>
bool ReadTriple(const Char* p, const Char* end, char separator, int firstDigits, int parts[3], bool* exact) {
    if (!ReadDigits(p, end, firstDigits, &parts[0], exact))
        return false;
    for (int k = 1; k < 3; ++k) {
        if (p == end || CodeOf(*p) != separator)
            return false;
        ++p;
        if (!ReadDigits(p, end, 2, &parts[k], exact))
            return false;
    }
    return p == end;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(int year, int month, int day) {
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return std::int64_t(era) * 146097 + dayOfEra - 719468;
}

template <typename Char>
std::optional<std::int64_t> Combine(const Char* date, const Char* dateEnd, const Char* time,
                                    const Char* timeEnd, bool* exact) {
    int d[3];
    int t[3];
    if (!ReadTriple(date, dateEnd, '-', 4, d, exact) || !ReadTriple(time, timeEnd, ':', 2, t, exact))
        return std::nullopt;
    if (d[2] < 1 || d[2] > DaysInMonth(d[0], d[1]) || t[0] > 23 || t[1] > 59 || t[2] > 59)
        return std::nullopt;
    return DaysFromCivil(d[0], d[1], d[2]) * 86400 + t[0] * 3600 + t[1] * 60 + t[2];
}

} // namespace

std::optional<std::int64_t> ParseDateTime(QStringView text) {
    const QChar* p = text.data();
    const QChar* end = p + text.size();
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
    const int year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));

    char text[20];
    const int fields[6] = {year, month, day, int(rest / 3600), int(rest / 60 % 60), int(rest % 60)};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    const char after[6] = {'-', '-', ' ', ':', ':', '\0'};
    int pos = 0;
    for (int k = 0; k < 6; ++k) {
        int value = fields[k];
        for (int digit = widths[k] - 1; digit >= 0; --digit) {
            text[pos + digit] = char('0' + value % 10);
            value /= 10;
        }
        pos += widths[k];
        text[pos++] = after[k];
    }
    return QString::fromLatin1(text, 19);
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
        return month >= 1 && month <= 12 ? 31 : 0;
    }
}

int DayOfWeek(int year, int month, int day) {
    // 1970-01-01 was a Thursday.
    const std::int64_t weekday = (DaysFromCivil(year, month, day) + 4) % 7;
    return int(weekday < 0 ? weekday + 7 : weekday);
}

} // namespace kq::viewer
