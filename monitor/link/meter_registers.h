#pragma once

namespace kq {

// The meter's registers the program names in code. Which registers a request reads or writes, what
// the parameter map shows and which register each dialog field writes are tables of their own.
enum MeterRegister : int {
    // The values the monitor reads.
    RegNpv = 1,
    RegNsv = 2,
    RegNrsv = 3,
    RegSsv = 4,
    RegMvOut = 5,
    RegCh1Out = 6,
    RegCh2Out = 7,
    RegPidNo = 8,
    RegAlmSts = 9,
    RegErrSts = 17,
    RegModSts = 18,
    // The set values and auto-tuning.
    RegSvNo = 300,
    RegSv1 = 301,
    RegSv3 = 303,
    RegAt = 306,
    // The alarm types of alarms 1 and 2 (A1TY, A2TY).
    RegA1Ty = 410,
    RegA2Ty = 411,
    // The output and input settings; INP, UNIT and DP-P give the decimals of the meter's values.
    RegOut = 600,
    RegInp = 610,
    RegUnit = 611,
    RegFrH = 612,
    RegFrL = 613,
    RegDpP = 614,
    RegSlH = 615,
    RegSlL = 616,
};

} // namespace kq
