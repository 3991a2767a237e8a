#include "common/text_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace kq {

namespace {

// Qt's ICU converter knows the Korean Windows code page as "windows-949"; its "CP949" is IBM-949,
// which turns a backslash into a won sign.
constexpr const char* kCodePage = "windows-949";

} // namespace

QStringDecoder Cp949Decoder() {
    return QStringDecoder(kCodePage);
}

QString DecodeCp949(const QByteArray& bytes) {
    QStringDecoder decoder = Cp949Decoder();
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QByteArray EncodeCp949(const QString& text) {
    QStringEncoder encoder(kCodePage);
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

QStringList SplitLines(const QString& text) {
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

std::optional<QStringList> ReadTextLines(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return SplitLines(DecodeCp949(bytes));
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // commit() does not see a write that the flush of its buffer left short (a full disk, a file size
    // limit) and would put the cut file in place: the flush is checked first. A short write is tried
    // once more, which either finishes it or gives the system's reason.
    if (file.write(bytes) != bytes.size() || !(file.flush() || file.flush()))
        return fail(file.errorString());
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool WriteTextLines(const QString& path, const QStringList& lines, QString* error) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return WriteFileWhole(path, EncodeCp949(text), error);
}

} // namespace kq
