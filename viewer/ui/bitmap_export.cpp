#include "viewer/ui/bitmap_export.h"

#include "common/text_file.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace kq::viewer {

bool SaveBitmap(const QImage& image, const QString& path, QString* error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named: the path need not end in ".BMP".
    QImageWriter writer(&buffer, "BMP");
    if (!writer.write(image)) {
        *error = writer.errorString();
        return false;
    }
    return WriteFileWhole(path, bytes, error);
}

} // namespace kq::viewer
