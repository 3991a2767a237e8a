#include "viewer/core/data_file_reader.h"

#include "common/data_file_format.h"
#include "common/text_file.h"
#include "viewer/core/date_time_text.h"
#include "viewer/core/record_store.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace kq::viewer {

namespace {

constexpr std::size_t kChunkSize = std::size_t(1) << 20;

double ReadValue(const char* begin, const char* end) {
    return data_file::ReadValueField(begin, end).value_or(RecordStore::kHiddenValue);
}

const char* SkipLeadingBlanks(const char* begin, const char* end) {
    while (begin != end && *begin == ' ')
        ++begin;
    return begin;
}

bool IsAscii(const char* begin, const char* end) {
    return std::all_of(begin, end, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Makes the date-time texts that are kept as read, each field cut to kMaxDateTimeFieldChars
// characters. Code page 949 and UTF-8 leave ASCII as it is, so the converter is opened only for other
// text, and then once for the whole file.
class DateTimeTextMaker {
public:
    DateTimeTextMaker(ReadCounters& counters, TextEncoding encoding)
        : counters_(counters), encoding_(encoding) {}

    // The text, valid until the next call.
    QStringView text(const char* date, const char* dateEnd, const char* time, const char* timeEnd) {
        // A character takes at most four bytes, so four times as many bytes always hold enough of them.
        dateEnd = std::min(dateEnd, date + 4 * kMaxDateTimeFieldChars);
        timeEnd = std::min(timeEnd, time + 4 * kMaxDateTimeFieldChars);
        if (!IsAscii(date, dateEnd) || !IsAscii(time, timeEnd)) {
            decoded_ = decode(date, dateEnd) + u' ' + decode(time, timeEnd);
            return decoded_;
        }
        const auto dateLength = std::min<std::ptrdiff_t>(dateEnd - date, kMaxDateTimeFieldChars);
        const auto timeLength = std::min<std::ptrdiff_t>(timeEnd - time, kMaxDateTimeFieldChars);
        std::copy(date, date + dateLength, ascii_);
        ascii_[dateLength] = u' ';
        std::copy(time, time + timeLength, ascii_ + dateLength + 1);
        return QStringView(ascii_, dateLength + 1 + timeLength);
    }

private:
    QString decode(const char* begin, const char* end) {
        if (!decoder_) {
            decoder_.emplace(encoding_);
            ++counters_.decoderOpenings;
        }
        QString text = decoder_->decode(QByteArrayView(begin, end - begin));
        text.truncate(kMaxDateTimeFieldChars);
        return text;
    }

    ReadCounters& counters_;
    TextEncoding encoding_;
    std::optional<TextDecoder> decoder_;
    QString decoded_;
    char16_t ascii_[2 * kMaxDateTimeFieldChars + 1];
};

bool IsBlankLine(const char* begin, const char* end) {
    return end == begin || (end - begin == 1 && *begin == data_file::kCarriageReturn);
}

// Takes the line into the store when it holds a record. A last line without its line end was cut while
// it was written (a crash, a full disk): whatever of the record it kept, it is no record, as a cut value
// would read as another.
bool ReadLine(const char* begin, const char* end, bool ended, RecordStore& store, DateTimeTextMaker& texts) {
    using namespace data_file;
    RecordFields fields;
    if (!ended || !SplitRecordLine(begin, end, &fields))
        return false;
    const char* dateEnd = fields.end[kDate];
    const char* timeEnd = fields.end[kTime];
    const char* date = SkipLeadingBlanks(fields.begin[kDate], dateEnd);
    const char* time = SkipLeadingBlanks(fields.begin[kTime], timeEnd);
    bool canonical = false;
    const auto seconds =
        ParseDateTimeFields(date, int(dateEnd - date), time, int(timeEnd - time), &canonical);
    const QStringView text = canonical ? QStringView() : texts.text(date, dateEnd, time, timeEnd);
    store.append(seconds, text, ReadValue(fields.begin[kSv], fields.end[kSv]),
                 ReadValue(fields.begin[kPv], fields.end[kPv]),
                 ReadValue(fields.begin[kMv], fields.end[kMv]));
    return true;
}

QString FileError(const QString& why) {
    return QCoreApplication::translate("ReadDataFile", "The file cannot be read: %1").arg(why);
}

// Feeds every line of the next `size` bytes of the file to `onLine`, telling whether its line end was
// there, and calls `onChunk` after each piece read. Only one piece and the unfinished line before it are
// in memory; a line longer than kMaxLineBytes is dropped as it comes, so the buffer never grows.
template <typename OnLine, typename OnChunk>
bool ForEachLine(QFile& file, qint64 size, ReadCounters& counters, OnLine onLine, OnChunk onChunk) {
    std::vector<char> buffer(kMaxLineBytes + kChunkSize);
    counters.peakBufferBytes = std::max(counters.peakBufferBytes, buffer.size());
    std::size_t carried = 0; // an unfinished line at the start of the buffer
    bool skipping = false;   // inside a line too long to keep
    const auto take = [&](const char* line, const char* lineEnd, bool ended) {
        if (std::size_t(lineEnd - line) > kMaxLineBytes)
            ++counters.longLinesSkipped;
        else
            onLine(line, lineEnd, ended);
    };
    for (;;) {
        const qint64 got = file.read(buffer.data() + carried, std::min(qint64(kChunkSize), size));
        if (got < 0)
            return false;
        size -= got;
        counters.bytesRead += std::size_t(got);
        const char* end = buffer.data() + carried + std::size_t(got);
        const char* line = buffer.data();
        const char* scanFrom = buffer.data() + carried;
        while (const char* lf = static_cast<const char*>(
                   std::memchr(scanFrom, data_file::kLineFeed, std::size_t(end - scanFrom)))) {
            if (skipping)
                skipping = false;
            else
                take(line, lf, true);
            line = lf + 1;
            scanFrom = line;
        }
        carried = skipping ? 0 : std::size_t(end - line);
        if (carried > kMaxLineBytes) {
            ++counters.longLinesSkipped;
            skipping = true;
            carried = 0;
        }
        std::memmove(buffer.data(), line, carried);
        if (got == 0) {
            if (carried > 0)
                take(buffer.data(), buffer.data() + carried, false);
            return true;
        }
        onChunk();
    }
}

} // namespace

ReadOutcome ReadDataFile(const QString& path, RecordStore& store, QString* reason, ReadCounters* counters,
                         QFile* through) {
    ReadCounters ownCounters;
    ReadCounters& count = counters ? *counters : ownCounters;
    count = ReadCounters();
    store.clear();
    QFile ownFile;
    QFile& file = through ? *through : ownFile;
    QString openError;
    // A FIFO or a device would never end, or never start: only a regular file is read.
    if (!OpenRegularFile(file, path, &openError)) {
        *reason = FileError(openError);
        return ReadOutcome::CannotRead;
    }
    // Once the first piece tells how many records a byte holds, the store takes room for the whole
    // file at once instead of growing by doubling, which would need up to three times the final
    // memory for a moment.
    bool reserved = false;
    // A file that grows while it is read (or a link to one that never ends) is read as it was opened.
    const qint64 fileSize = file.size();
    const TextStart start = DetectTextStart(file.peek(3));
    file.skip(start.markBytes);
    DateTimeTextMaker texts(count, start.encoding);
    const bool read = ForEachLine(
        file, fileSize - file.pos(), count,
        [&](const char* begin, const char* end, bool ended) {
            if (!ReadLine(begin, end, ended, store, texts) && !IsBlankLine(begin, end))
                ++count.otherLinesSkipped;
        },
        [&]() {
            if (reserved || store.recordCount() == 0 || fileSize <= 0)
                return;
            reserved = true;
            const double perByte = double(store.recordCount()) / double(count.bytesRead);
            store.reserve(std::size_t(perByte * double(fileSize) * 1.05) + 16);
        });
    if (!read) {
        *reason = FileError(file.errorString());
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
