#pragma once

#include <QString>

namespace kq::viewer {

// The path chosen for an export with `extension` (".TXT", ".XLSX") appended unless the path already ends
// in it; the comparison is made in capitals, so "data.txt" stays as it is.
QString WithExportExtension(const QString& path, const QString& extension);

} // namespace kq::viewer
