#pragma once

#include "monitor/link/comm_settings.h"

#include <QString>
#include <QStringList>

namespace kq {

// The baud rates the Port Setting dialog offers, in its order; no other is used.
inline const QStringList kBaudRates = {QStringLiteral("19200"), QStringLiteral("14400"),
                                       QStringLiteral("9600"),  QStringLiteral("4800"),
                                       QStringLiteral("2400"),  QStringLiteral("1200")};

} // namespace kq
