#pragma once

namespace kq {

// The fields of the Control dialog, in the order of its write list: ZONE and FUZY (written only for an
// output type other than 0), then DIS, ALPHA, the ramp rates UP.RT and DN.RT and their time unit RTMU.
enum ControlField : int {
    ControlZone,
    ControlFuzy,
    ControlDis,
    ControlAlpha,
    ControlUpRt,
    ControlDnRt,
    ControlRtmu,
    kControlFieldCount
};

// The register each field writes.
constexpr int kControlRegisters[kControlFieldCount] = {102, 103, 106, 107, 108, 109, 110};

// The field that writes register `reg`; -1 for a register no field writes.
constexpr int ControlFieldOfRegister(int reg) {
    for (int field = 0; field < kControlFieldCount; ++field) {
        if (kControlRegisters[field] == reg)
            return field;
    }
    return -1;
}

} // namespace kq
