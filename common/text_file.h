#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace kq {

// The settings and data files are Korean Windows text: code page 949, lines ended by CR LF.
QString DecodeCp949(const QByteArray& bytes);
// A decoder for many small texts: opening one costs far more than decoding a short text. Invalid where
// the code page is unknown; DecodeCp949 then falls back to Latin-1.
QStringDecoder Cp949Decoder();
QByteArray EncodeCp949(const QString& text);

// Splits text into lines at LF, dropping a CR before it; a final line break adds no empty line.
QStringList SplitLines(const QString& text);

// Reads a whole text file in code page 949. Returns nothing when the file cannot be opened or read;
// the reason goes to *error when given.
std::optional<QStringList> ReadTextLines(const QString& path, QString* error = nullptr);

// Writes the lines, each ended by CR LF, in code page 949, through a temporary file that replaces the
// old one only when everything was written: a failed write leaves the old file as it was.
bool WriteTextLines(const QString& path, const QStringList& lines, QString* error = nullptr);

// Who may read the file written: everyone the system's defaults allow, or its owner alone.
enum class FileAccess { Shared, OwnerOnly };

// Writes bytes whole through a temporary file, as WriteTextLines does.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                    FileAccess access = FileAccess::Shared);

} // namespace kq
