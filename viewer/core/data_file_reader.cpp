#include "viewer/core/data_file_reader.h"

#include "common/numbers.h"
#include "common/text_file.h"
#include "viewer/core/date_time_text.h"
#include "viewer/core/record_store.h"

#include <QCoreApplication>
#include <QFile>

#include <charconv>
#include <cstring>
#include <vector>

namespace kq::viewer {

namespace {

constexpr double kNoValueInFile = 1e308;
constexpr qint64 kChunkSize = 1 << 20;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The lenient number of a field. Plain numbers ("250.0", "-3", "1E+308") go straight to from_chars,
// which gives what ReadNumber would give for them; anything else takes the lenient path.
double ReadValue(const char* begin, const char* end) {
    const bool plain =
        begin != end &&
        (IsDigit(*begin) || (*begin == '-' && end - begin > 1 && (IsDigit(begin[1]) || begin[1] == '.')));
    double value = 0.0;
    bool done = false;
    if (plain) {
        const auto result = std::from_chars(begin, end, value);
        done = result.ec == std::errc() && result.ptr == end;
    }
    if (!done)
        value = ReadNumber(QString::fromLatin1(begin, end - begin));
    return value == kNoValueInFile ? RecordStore::kHiddenValue : value;
}

const char* SkipLeadingBlanks(const char* begin, const char* end) {
    while (begin != end && *begin == ' ')
        ++begin;
    return begin;
}

void ReadLine(const char* begin, const char* end, RecordStore& store) {
    if (end != begin && end[-1] == '\r')
        --end;
    constexpr int kMaxFields = 6;
    const char* fieldBegin[kMaxFields];
    const char* fieldEnd[kMaxFields];
    int fields = 0;
    const char* p = begin;
    for (;;) {
        const char* tab = static_cast<const char*>(std::memchr(p, '\t', std::size_t(end - p)));
        if (fields == kMaxFields)
            return;
        fieldBegin[fields] = p;
        fieldEnd[fields] = tab ? tab : end;
        ++fields;
        if (!tab)
            break;
        p = tab + 1;
    }
    if (fields < 5)
        return;

    const char* date = SkipLeadingBlanks(fieldBegin[0], fieldEnd[0]);
    const char* time = SkipLeadingBlanks(fieldBegin[1], fieldEnd[1]);
    bool canonical = false;
    const auto seconds =
        ParseDateTimeFields(date, int(fieldEnd[0] - date), time, int(fieldEnd[1] - time), &canonical);
    QString text;
    if (!canonical) {
        text = DecodeCp949(QByteArray::fromRawData(date, fieldEnd[0] - date)) + u' ' +
               DecodeCp949(QByteArray::fromRawData(time, fieldEnd[1] - time));
    }
    store.append(seconds, canonical ? nullptr : &text, ReadValue(fieldBegin[2], fieldEnd[2]),
                 ReadValue(fieldBegin[3], fieldEnd[3]), ReadValue(fieldBegin[4], fieldEnd[4]));
}

QString FileError(const QFile& file) {
    return QCoreApplication::translate("ReadDataFile", "The file cannot be read: %1").arg(file.errorString());
}

// Feeds every line of the file to `onLine`, reading it in pieces so that only one piece is in memory.
template <typename OnLine> bool ForEachLine(QFile& file, OnLine onLine) {
    std::vector<char> buffer(static_cast<std::size_t>(kChunkSize));
    std::size_t filled = 0;
    for (;;) {
        if (filled == buffer.size())
            buffer.resize(buffer.size() * 2); // a line longer than the buffer
        const qint64 got = file.read(buffer.data() + filled, qint64(buffer.size() - filled));
        if (got < 0)
            return false;
        const char* data = buffer.data();
        const char* end = data + filled + std::size_t(got);
        const char* line = data;
        const char* scanFrom = data + filled;
        while (const char* lf =
                   static_cast<const char*>(std::memchr(scanFrom, '\n', std::size_t(end - scanFrom)))) {
            onLine(line, lf);
            line = lf + 1;
            scanFrom = line;
        }
        filled = std::size_t(end - line);
        std::memmove(buffer.data(), line, filled);
        if (got == 0) {
            if (filled > 0)
                onLine(buffer.data(), buffer.data() + filled);
            return true;
        }
    }
}

} // namespace

ReadOutcome ReadDataFile(const QString& path, RecordStore& store, QString* reason) {
    store.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = FileError(file);
        return ReadOutcome::CannotRead;
    }
    // Counting the lines first lets the store take its room once instead of growing by doubling,
    // which would need up to three times the final memory for a moment.
    std::size_t lines = 0;
    if (!ForEachLine(file, [&lines](const char*, const char*) { ++lines; }) || !file.seek(0)) {
        *reason = FileError(file);
        return ReadOutcome::CannotRead;
    }
    store.reserve(lines);
    if (!ForEachLine(file, [&store](const char* begin, const char* end) { ReadLine(begin, end, store); })) {
        *reason = FileError(file);
        store.clear();
        return ReadOutcome::CannotRead;
    }
    if (store.recordCount() == 0) {
        *reason = QCoreApplication::translate("ReadDataFile", "The file holds no data record.");
        store.clear();
        return ReadOutcome::NoRecords;
    }
    store.finishLoad();
    return ReadOutcome::Loaded;
}

} // namespace kq::viewer
