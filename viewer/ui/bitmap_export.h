#pragma once

#include <QString>

class QImage;

namespace kq::viewer {

// Writes the image as a BMP file at `path` as given (no extension is added). The file is written whole
// or not at all: on failure an older file stays as it was, false is returned and *error says why.
bool SaveBitmap(const QImage& image, const QString& path, QString* error);

} // namespace kq::viewer
