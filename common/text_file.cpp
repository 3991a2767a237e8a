#include "common/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kq {

namespace {

// Qt's ICU converter knows the Korean Windows code page as "windows-949"; its "CP949" is IBM-949,
// which turns a backslash into a won sign.
constexpr const char* kCodePage = "windows-949";

constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");

// Whether code page 949 bytes end inside a character: each byte 0x81..0xFE starts one of two bytes.
bool EndsInsideCp949Character(QByteArrayView bytes) {
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        i += byte >= 0x81 && byte <= 0xFE ? 2 : 1;
    }
    return i > bytes.size();
}

// What stands at a path that is not a regular file.
QString KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISLNK(mode))
        return QStringLiteral("a link");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("no file");
}

QString NotRegular(mode_t mode) {
    return QStringLiteral("the path is %1, not a regular file").arg(KindOf(mode));
}

} // namespace

TextStart DetectTextStart(QByteArrayView start) {
    if (start.startsWith(kUtf8Mark))
        return {TextEncoding::Utf8, kUtf8Mark.size()};
    return {};
}

TextDecoder::TextDecoder(TextEncoding encoding)
    : encoding_(encoding),
      // Stateless, UTF-8 marks a character cut off at the end; a mark inside the text is kept as U+FEFF.
      decoder_(encoding == TextEncoding::Utf8
                   ? QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                                QStringConverter::Flag::ConvertInitialBom)
                   : QStringDecoder(kCodePage)) {}

QString TextDecoder::decode(QByteArrayView bytes) {
    if (!decoder_.isValid())
        return QString::fromLatin1(bytes);
    decoder_.resetState(); // a character cut off at the end of one text must not run on into the next
    QString text = decoder_.decode(bytes);
    // The code page converter drops such a character without a trace.
    if (encoding_ == TextEncoding::Cp949 && EndsInsideCp949Character(bytes))
        text += QChar::ReplacementCharacter;
    return text;
}

QString DecodeText(QByteArrayView fileBytes) {
    const TextStart start = DetectTextStart(fileBytes);
    return TextDecoder(start.encoding).decode(fileBytes.sliced(start.markBytes));
}

QString DecodeCp949(const QByteArray& bytes) {
    return TextDecoder().decode(bytes);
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

bool OpenRegularDescriptor(QFile& file, const QString& path, int flags, QIODevice::OpenMode mode,
                           QString* error) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = qt_error_string(errno);
        return false;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        *error = NotRegular(opened.st_mode);
        ::close(fd);
        return false;
    }
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        *error = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

PathLook LookAtPath(const QString& path, Links links) {
    const QByteArray name = QFile::encodeName(path);
    struct stat seen {};
    if (::lstat(name.constData(), &seen) != 0)
        return {errno == ENOENT ? PathKind::Missing : PathKind::Failed, qt_error_string(errno)};
    if (S_ISLNK(seen.st_mode) && links == Links::Follow && ::stat(name.constData(), &seen) != 0)
        return {PathKind::Failed, qt_error_string(errno)};
    if (!S_ISREG(seen.st_mode))
        return {PathKind::NotRegular, NotRegular(seen.st_mode)};
    return {PathKind::Regular, QString()};
}

bool OpenRegularFile(QFile& file, const QString& path, QString* error, Links links) {
    // Looked at before opening: opening a device alone can act on it (a serial port's lines).
    const PathLook look = LookAtPath(path, links);
    if (look.kind != PathKind::Regular) {
        *error = look.reason;
        return false;
    }
    const bool follow = links == Links::Follow;
    return OpenRegularDescriptor(file, path, follow ? O_RDONLY : O_RDONLY | O_NOFOLLOW, QIODevice::ReadOnly,
                                 error);
}

std::optional<QByteArray> ReadBoundedFile(const QString& path, qint64 maxBytes, QString* error, Links links) {
    QFile file;
    if (!OpenRegularFile(file, path, error, links))
        return std::nullopt;
    // Read, not sized beforehand: the file may grow while it is read.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    if (bytes.size() > maxBytes) {
        *error = QStringLiteral("larger than %1 KB").arg(maxBytes / 1024);
        return std::nullopt;
    }
    return bytes;
}

QString WriteTargetProblem(const QString& path) {
    struct stat target {};
    if (::lstat(QFile::encodeName(path).constData(), &target) == 0)
        return S_ISREG(target.st_mode) ? QString() : NotRegular(target.st_mode);
    if (errno != ENOENT)
        return qt_error_string(errno);
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return QStringLiteral("the folder %1 does not exist").arg(folder.filePath());
    if (!folder.isDir())
        return QStringLiteral("%1 is not a folder").arg(folder.filePath());
    return QString();
}

std::optional<QStringList> ReadTextLines(const QString& path, QString* error) {
    QFile file;
    QString reason;
    if (!OpenRegularFile(file, path, &reason)) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return SplitLines(DecodeText(bytes));
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error, FileAccess access) {
    // QSaveFile would write through a link to its target, and put a regular file in place of a FIFO
    // or a device.
    QString reason = WriteTargetProblem(path);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    // Unbuffered, so that a write the disk cuts short shows here as a short count: through the file's
    // own buffer Qt drops the cut-off bytes at commit without an error and puts the shortened file in
    // place of the old one.
    QSaveFile file(path);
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
