#include "viewer/ui/bitmap_export.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

namespace kq::viewer {

bool SaveBitmap(const QImage& image, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // The format is named: the path need not end in ".BMP".
    QImageWriter writer(&file, "BMP");
    if (!writer.write(image)) {
        *error = file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace kq::viewer
