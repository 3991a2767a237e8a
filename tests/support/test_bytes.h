#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Frames written the way the tests read best, and whole files read and written as bytes.

// PC-LINK text between STX and CR LF.
inline QByteArray PcLinkFrame(const char* text) {
    return QByteArray("\x02") + text + "\r\n";
}

// MODBUS ASCII text between ":" and CR LF.
inline QByteArray AsciiFrame(const char* text) {
    return QByteArray(":") + text + "\r\n";
}

// Bytes written as hex (MODBUS RTU frames).
inline QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// The whole file, or nothing when it cannot be read.
inline QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the whole file; false when it cannot be written.
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
