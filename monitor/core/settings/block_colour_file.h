#pragma once

#include "common/system_colour.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kq {

// The back and text colour of one Multi Monitoring block, as Windows colour values.
struct BlockColour {
    quint32 back = kSystemWindow;
    quint32 fore = kSystemWindowText;
    bool operator==(const BlockColour& other) const { return back == other.back && fore == other.fore; }
};

// The colour file MultiColor.CFG: line m is "back,text" of block m, each colour as a signed 32-bit
// decimal number ("16777215,0" is black on white; a system colour is negative).

// The colours of blocks 1..meterCount. Line m colours block m; a field is read by its leading number
// ("12abc" is 12). The first line that is not two such numbers within 32 bits, separated by a comma,
// ends the reading: it and the blocks after it keep `design`, as do blocks past the last line; its number
// (from 1) goes to *garbledLine, which is left as it was when every line was read. Lines beyond the
// meters are ignored.
QVector<BlockColour> ParseBlockColours(const QStringList& lines, int meterCount, BlockColour design = {},
                                       int* garbledLine = nullptr);

// The file's lines for the given blocks, in order.
QStringList BlockColourLines(const QVector<BlockColour>& colours);

// Reads the file; a file that is missing, unreadable or garbled as a whole gives `design` for every
// block. *notice, when given, names a file that is there but could not be used, or its garbled line;
// it is left as it was otherwise.
QVector<BlockColour> ReadBlockColourFile(const QString& path, int meterCount, BlockColour design = {},
                                         QString* notice = nullptr);

// Writes the file whole: a failed write leaves the old file as it was and gives the reason in *error.
bool WriteBlockColourFile(const QString& path, const QVector<BlockColour>& colours, QString* error = nullptr);

} // namespace kq
