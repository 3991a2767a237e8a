#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace kq {

// The settings and data files are Korean Windows text: code page 949, lines ended by CR LF. A file that
// starts with UTF-8's byte-order mark (as some editors save) is UTF-8; the mark is no part of its text.
enum class TextEncoding { Cp949, Utf8 };

// How a file that starts with `start` (three bytes will do) is text, and how many bytes its mark takes.
struct TextStart {
    TextEncoding encoding = TextEncoding::Cp949;
    qsizetype markBytes = 0;
};
TextStart DetectTextStart(QByteArrayView start);

// Decodes many small texts of one encoding: opening a converter costs far more than decoding a short
// text. A character cut off at the end of a text decodes as U+FFFD, as a broken one anywhere else does,
// so that what stands before it is never taken for the whole text. Where the code page is unknown,
// code page 949 text is taken as Latin-1.
class TextDecoder {
public:
    explicit TextDecoder(TextEncoding encoding = TextEncoding::Cp949);
    QString decode(QByteArrayView bytes);

private:
    TextEncoding encoding_;
    QStringDecoder decoder_;
};

// A whole file's bytes as text, in the encoding its start names.
QString DecodeText(QByteArrayView fileBytes);
QString DecodeCp949(const QByteArray& bytes);
QByteArray EncodeCp949(const QString& text);

// Splits text into lines at LF, dropping a CR before it; a final line break adds no empty line.
QStringList SplitLines(const QString& text);

// Opens `path` with the open(2) `flags` and hands the descriptor to `file` in `mode`, when what was
// opened is a regular file. It never waits: a FIFO is opened without blocking and then refused. On
// refusal *error says what stands there. A file created here gets the mode 0644.
bool OpenRegularDescriptor(QFile& file, const QString& path, int flags, QIODevice::OpenMode mode,
                           QString* error);

// Whether a reader goes through a link at the path to the regular file it names, or refuses it.
enum class Links { Follow, Refuse };

// What stands at a path, looked at without opening it. Only a path that names nothing there is missing
// (a folder that cannot be searched, or a path through a file, is a failure, as nothing can be said of
// what stands there); `reason` says what keeps it from being a regular file: the kind that stands
// there ("the path is a FIFO, not a regular file") or the system's reason ("Permission denied").
// With Links::Follow a link is taken for what it names, and a link to nothing is a failure.
enum class PathKind { Missing, Regular, NotRegular, Failed };
struct PathLook {
    PathKind kind;
    QString reason; // empty for a regular file
};
PathLook LookAtPath(const QString& path, Links links);

// Opens a file for reading only when it is a regular file (with Links::Follow a link to one will do),
// without ever waiting: a FIFO or a device is refused before it is opened, and again after, should it
// have been swapped in between. On refusal *error says what stands there ("the path is a FIFO, not a
// regular file").
bool OpenRegularFile(QFile& file, const QString& path, QString* error, Links links = Links::Follow);

// Reads a regular file whole when it holds at most `maxBytes` bytes; never blocks and never takes more
// than maxBytes + 1 bytes into memory. Returns nothing with the reason in *error otherwise.
std::optional<QByteArray> ReadBoundedFile(const QString& path, qint64 maxBytes, QString* error,
                                          Links links = Links::Follow);

// Why a file may not be written at `path`, or an empty text when it may: only a missing path or a
// regular file is replaced, never a link (whose target would be written instead), a folder, a FIFO
// or a device; and the folder it goes to must exist.
QString WriteTargetProblem(const QString& path);

// Reads a whole text file (DecodeText). Returns nothing when the file cannot be opened or read;
// the reason goes to *error when given.
std::optional<QStringList> ReadTextLines(const QString& path, QString* error = nullptr);

// Writes the lines, each ended by CR LF, in code page 949, through a temporary file that replaces the
// old one only when everything was written: a failed write leaves the old file as it was. Only a
// missing path or a regular file is written (WriteTargetProblem).
bool WriteTextLines(const QString& path, const QStringList& lines, QString* error = nullptr);

// Who may read the file written: everyone the system's defaults allow, or its owner alone.
enum class FileAccess { Shared, OwnerOnly };

// Writes bytes whole through a temporary file, as WriteTextLines does.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                    FileAccess access = FileAccess::Shared);

} // namespace kq
