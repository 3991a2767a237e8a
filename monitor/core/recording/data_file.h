#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace kq {

// The date a daily file is named after: a record written before the day's change time still belongs
// to the previous day's file. The comparison is made on the texts "YYYY-MM-DD HH:MM:SS", as the files
// written so far were named by it.
QDate DataFileDate(const QDateTime& now, int dayHour, int dayMinute);

// "<stem>_NN.KQD", or "<stem>_NN_YYYYMMDD.KQD" with daily files; NN has at least two digits.
QString DataFileName(const QString& stem, int station, bool daily, int dayHour, int dayMinute,
                     const QDateTime& now);

// The data folder named in the recording settings as a path of this system: Windows syntax mapped,
// and a relative folder taken below the program folder, never below the working folder. An empty text
// stays empty.
QString DataFolderPath(const QString& folderText, const QString& programFolder);

// Why records cannot go to this folder with this stem, or an empty text when they can. The folder is
// already mapped to this system; neither it nor the stem may lead out of the data folder.
QString DataTargetProblem(const QString& folder, const QString& stem);
// The two halves of DataTargetProblem.
QString DataFolderProblem(const QString& folder);
QString DataFileNameProblem(const QString& stem);

// Appends one line to the file in a single write, creating the file and, when it has gone, its folder.
// A last line left without its end (LF) was cut while it was written: it is ended first with
// data_file::kTornLineEnd, so that the new line stands on its own and the cut one reads as no record.
// A line is never left half written: after a short write the file is cut back to its old size.
// Returns false with the reason in *error.
bool AppendRecord(const QString& path, const QByteArray& line, QString* error);

} // namespace kq
