#include "viewer/core/text_export.h"

#include "common/text_file.h"
#include "viewer/core/record_store.h"
#include "viewer/core/value_text.h"

#include <QSaveFile>
#include <QStringEncoder>

namespace kq::viewer {

namespace {

constexpr int kColumnWidth = 10;
// Lines are gathered and converted in chunks of about this many characters.
constexpr qsizetype kChunkChars = qsizetype(1) << 16;

void AppendPadded(QString& line, QLatin1String text) {
    line += text;
    if (text.size() < kColumnWidth)
        line.resize(line.size() + kColumnWidth - text.size(), u' ');
    else
        line += u' ';
}

void AppendValue(QString& line, double value) {
    char text[kValueTextCapacity];
    AppendPadded(line, QLatin1String(text, FormatValueText(value, text)));
}

void AppendTextLine(QString& line, const RecordStore& store, int index) {
    if (index < 0) {
        line += QLatin1String("Date/Time           ");
        for (const char* head : {"PV", "SV", "MV"})
            AppendPadded(line, QLatin1String(head));
        return;
    }
    line += store.selectedLabel(index);
    line += u' ';
    AppendValue(line, store.selectedPV(index));
    AppendValue(line, store.selectedSV(index));
    AppendValue(line, store.selectedMV(index));
}

} // namespace

bool ExportToText(const RecordStore& store, const QString& path, QString* error) {
    if (const QString problem = WriteTargetProblem(path); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    QSaveFile file(path);
    QStringEncoder encoder("windows-949");
    const auto encode = [&encoder](const QString& text) {
        return encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
    };
    const auto fail = [&](const QString& reason) {
        *error = reason;
        file.cancelWriting();
        return false;
    };
    // Unbuffered: a write the disk cuts short must show as a short count here, where a buffered
    // QSaveFile would drop the cut bytes at commit and report success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());

    QString chunk;
    chunk.reserve(kChunkChars + 256);
    const int count = store.selectedCount();
    for (int index = -1; index < count; ++index) {
        AppendTextLine(chunk, store, index);
        chunk += QLatin1String("\r\n");
        if (chunk.size() >= kChunkChars || index + 1 == count) {
            const QByteArray bytes = encode(chunk);
            // A write the disk cuts short sets no error; writing the rest fails with the system's reason.
            for (qint64 done = 0; done < bytes.size();) {
                const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
                if (written <= 0)
                    return fail(file.errorString());
                done += written;
            }
            chunk.clear();
        }
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace kq::viewer
