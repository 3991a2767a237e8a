#pragma once

#include <QString>

namespace kq::viewer {

class RecordStore;

// The text with blanks appended up to 10 characters; a text of 10 or more characters is kept whole and
// followed by one blank, so that the columns never run into each other.
QString PadRight10(const QString& text);

// One line of the text export, without its line break: the head for index -1, else selected record
// `index`: its label in the label format in force, one blank, then PV, SV and MV, each padded.
QString FormatTextLine(const RecordStore& store, int index);

// Writes the head and the selected records as a fixed-width text file, lines ended by CR LF, in code
// page 949. The file is written whole or not at all: on failure an older file stays as it was, false is
// returned and *error says why. Reads the store only, so it may run on another thread while nothing
// changes the store.
bool ExportToText(const RecordStore& store, const QString& path, QString* error);

} // namespace kq::viewer
