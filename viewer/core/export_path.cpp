/*
 * Appends an export extension unless the path already ends with it, ignoring case.
 */
#include "viewer/core/export_path.h"

namespace kq::viewer {

QString WithExportExtension(const QString& path, const QString& extension) {
    if (path.right(extension.size()).toUpper() == extension.toUpper())
        return path;
    return path + extension;
}

} // namespace kq::viewer
