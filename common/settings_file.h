#pragma once

#include "common/text_file.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kq {

// Bounds on the settings files of the CFG folder: none of them is near these sizes when a dialog
// wrote it, so a file past them is taken as garbled.
constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;
constexpr int kMaxSettingsLineLength = 4096;

// A settings file as the loaders take it: its lines, or, when it cannot be used, why not.
struct SettingsFile {
    std::optional<QStringList> lines;
    QString problem; // "not found", "Permission denied", "line 3 is longer than 4096 characters", ...
    // Nothing stands at the path (not a folder that cannot be searched): a first start's settings.
    bool missing = false;
    // The file was read and held no byte (one that holds only a UTF-8 mark has bytes and no lines).
    bool zeroBytes = false;
    // When the file was read but one of its lines made it unusable: every line as read, for a reader
    // that can use the lines before that one (SettingsLineProblem tells which).
    QStringList unchecked;
};

// Why line `number` (from 1) cannot stand in a settings file, or an empty text when it can.
QString SettingsLineProblem(const QString& line, int number);

// Reads a settings file (DecodeText), never blocking and never holding more than `maxBytes` + 1 bytes.
// A file that is missing, not a regular file (a folder, a FIFO, a device, a link to one, or with
// Links::Refuse any link), that cannot be looked at or read (the system's reason is given), larger than
// `maxBytes`, or that has a line longer than kMaxSettingsLineLength characters or holding control characters
// other than TAB or a character that is not whole, gives no lines and the reason.
SettingsFile ReadSettingsFile(const QString& path, qint64 maxBytes = kMaxSettingsFileBytes,
                              Links links = Links::Follow);

// The lines of a settings file that needs at least `count` of them, or nothing with the reason in
// *problem (an empty file and a short one included).
std::optional<QStringList> ReadSettingsLines(const QString& path, int count, QString* problem);

// The text that tells the operator that a settings file was not used: "<name> could not be used
// (<reason>); <consequence>."
QString UnusableFileNotice(const QString& fileName, const QString& reason, const QString& consequence);

} // namespace kq
