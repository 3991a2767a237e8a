#pragma once

#include "monitor/core/meter/field_value.h"

namespace kq {

// AT.M (register 305): the auto-tuning mode.
inline const CodeList kAtModeCodes{{QStringLiteral("STD"), QStringLiteral("LOW")}, 0, 0};

// AT (register 306): 0 stops auto-tuning, 1 to 3 start it at that point, 4 starts it automatically.
inline const CodeList kAtStartCodes{{QStringLiteral("OFF"), QStringLiteral("1"), QStringLiteral("2"),
                                     QStringLiteral("3"), QStringLiteral("AUTO")},
                                    0,
                                    0};

} // namespace kq
