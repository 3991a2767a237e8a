#pragma once

#include <QString>

namespace kq {

// The SUM length of the PC-LINK protocol of that name: 2 under "PC-LINK SUM", else 0.
int PcLinkSumLength(const QString& protocolName);

} // namespace kq
