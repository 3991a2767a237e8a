/*
 * Writes the text of data-file records. WriteDigits collects a value's digits backwards, pads them
 * with zeros and copies them out in reading order. WriteDateTime uses it for the year and the five
 * two-digit parts. DataRecordLine combines that with the scaled and tenths formatters into one
 * full record line.
 */
#include "common/data_file_format.h"

#include <cstdlib>

namespace kq::data_file {

namespace {

// Writes `value` with at least `width` digits and returns the position after them.
char* WriteDigits(char* out, long long value, int width) {
    // Twenty places hold the up to 19 digits of a non-negative long long.
    char digits[20];
    int count = 0;
    // The do-while writes at least one digit, so a value of 0 gives "0".
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    // Pads with zeros that end up in front once reversed: value 7 with width 2 is stored as
    // "7","0" and written as "07".
    while (count < width)
        digits[count++] = '0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

} // namespace

int WriteDateTime(char* out, int year, int month, int day, int hour, int minute, int second, char between) {
    char* p = out;
    if (year < 0)
        *p++ = '-';
    // A negative year is written as a sign followed by its digits: -5 gives "-0005".
    p = WriteDigits(p, std::llabs(year), kYearDigits);
    const int rest[5] = {month, day, hour, minute, second};
    // Each later part gets its separator first: "-" before month and day, `between` before the
    // hour, ":" before minute and second.
    const char before[5] = {kDateSeparator, kDateSeparator, between, kTimeSeparator, kTimeSeparator};
    for (int k = 0; k < 5; ++k) {
        *p++ = before[k];
        p = WriteDigits(p, rest[k], kPartDigits);
    }
    return int(p - out);
}

} // namespace kq::data_file

namespace kq {

QByteArray DataRecordLine(const QDateTime& time, const RecordValues& values) {
    using namespace data_file;
    const QDate date = time.date();
    const QTime clock = time.time();
    char dateTime[kDateTimeCapacity];
    const int length = WriteDateTime(dateTime, date.year(), date.month(), date.day(), clock.hour(),
                                     clock.minute(), clock.second(), kFieldSeparator);
    // With the TAB as `between`, the date and the time come out as the first two fields.
    QByteArray line(dateTime, length);
    const QString fields[] = {FormatScaled(values.sv, values.decimals),
                              FormatScaled(values.pv, values.decimals), FormatTenths(values.out1),
                              FormatTenths(values.out2)};
    for (const QString& field : fields)
        line += kFieldSeparator + field.toLatin1();
    return line + kCarriageReturn + kLineFeed;
}

} // namespace kq
