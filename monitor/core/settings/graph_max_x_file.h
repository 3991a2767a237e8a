#pragma once

#include <QString>

namespace kq {

// How many samples the trend chart keeps: never fewer than 120, and at most a day of samples at the
// shortest interval (1 s). The chart holds every sample and scans them all at each new one, so the
// bound keeps a sample's cost and the chart's memory small.
constexpr int kMinGraphMaxX = 120;
constexpr int kMaxGraphMaxX = 86400;

// GrpMaxX.CFG in `cfgFolder`: the leading number of its first line, raised to kMinGraphMaxX. Where no
// file stands, or one of no bytes, it gives 120 and writes it there (creating the CFG folder), as at a
// first start. A file that is there but cannot be used (it cannot be looked at or read, is not text,
// or its first line starts with no number) gives 120 and is left as it is for the operator to mend; a
// number above kMaxGraphMaxX gives kMaxGraphMaxX. *notice then names the file and why, or the write
// that failed; it is emptied when the file was used as it is.
int LoadGraphMaxXFile(const QString& cfgFolder, QString* notice);

} // namespace kq
