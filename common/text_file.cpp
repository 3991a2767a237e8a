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

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error, FileAccess access) {
    // Unbuffered, so that a write the disk cuts short shows here as a short count: through the file's
    // own buffer Qt drops the cut-off bytes at commit without an error and puts the shortened file in
    // place of the old one.
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
    } else if (access == FileAccess::OwnerOnly &&
               !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // Set on the temporary file before any byte is in it, so that the text is never readable by others.
        reason = file.errorString();
    } else if (const qint64 written = file.write(bytes); written != bytes.size()) {
        reason = written < 0
                     ? file.errorString()
                     : QStringLiteral("only %1 of %2 bytes could be written").arg(written).arg(bytes.size());
    } else if (!file.commit()) {
        reason = file.errorString();
    } else {
        return true;
    }
    if (error)
        *error = reason;
    file.cancelWriting();
    return false;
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
