#pragma once

#include <QString>

namespace kq::viewer {

class RecordStore;

// Writes the head and the selected records as a fixed-width text file, lines ended by CR LF, in code
// page 949: each line the record's label in the label format in force, one blank, then PV, SV and MV,
// each padded with blanks to 10 characters (a text of 10 or more is kept whole and followed by one
// blank, so that the columns never run into each other). The file is written whole or not at all: on failure
// an older file stays as it was, false is returned and *error says why. Reads the store only, so it may run
// on another thread while nothing changes the store.
bool ExportToText(const RecordStore& store, const QString& path, QString* error);

} // namespace kq::viewer
