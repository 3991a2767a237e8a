/*
 * Builds the picker lists for the retransmission and control fields. Only the retransmission list
 * depends on the model, counting its codes from 0 on a new one and from 1 on an old one.
 */
#include "monitor/core/meter/control_code_lists.h"

namespace kq {

CodeList RetransmissionCodes(bool newModel) {
    return CodeList{{QStringLiteral("PV"), QStringLiteral("SV"), QStringLiteral("MV"), QStringLiteral("SPS")},
                    newModel ? 0 : 1,
                    0};
}

CodeList OnOffCodes() {
    return CodeList{{QStringLiteral("OFF"), QStringLiteral("ON")}, 0, 0};
}

CodeList RampTimeUnitCodes() {
    return CodeList{{QStringLiteral("Hour"), QStringLiteral("Min")}, 0, 0};
}

} // namespace kq
