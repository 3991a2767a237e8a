#pragma once

#include <QString>

namespace kq::viewer {

class RecordStore;

// Records per sheet of the workbook export.
constexpr int kRecordsPerSheet = 60000;

// Writes the selected records as an .xlsx workbook: sheets "Data1", "Data2", ... of at most
// kRecordsPerSheet records, each headed by "Date/Time", "PV", "SV", "MV"; a record's label is a text
// cell, its values are numbers. Rows go to the file as they are written, so memory stays flat however
// many records there are. The workbook is written to a temporary file beside the target, which replaces
// the target only when the whole workbook was written: on failure an older file stays as it was, false
// is returned and *error says why. Reads the store only, so it may run on another thread while nothing
// changes the store.
bool ExportToExcel(const RecordStore& store, const QString& path, QString* error);

} // namespace kq::viewer
