#pragma once

namespace kq {

// The number of one exchange of the polling engine.
enum RequestCode : int {
    ReqNone = 0,
    ReqCheckMeter = 1,
    ReqMonitor = 11,
    ReqMonitor2 = 12,
    ReqReadParams = 21,
    ReqReadParamsSvPid = 22,
    ReqReadParamsAlmRet = 23,
    ReqReadParamsOutIn = 24,
    ReqReadParamsPart2 = 1021,
    ReqReadParamsSvPidPart2 = 1022,
    ReqReadParamsAlmRetPart2 = 1023,
    ReqReadSv = 50,
    ReqReadSvMulti = 51,
    ReqReadSvMulti2 = 52,
    ReqWriteAlarms = 101,
    ReqWriteAutoTuning = 102,
    ReqWriteControl = 103,
    ReqWriteHba = 104,
    ReqWriteInput = 105,
    ReqWriteOutput = 106,
    ReqWritePid = 107,
    ReqWriteSvParam = 109,
    ReqToggleAt = 112,
    ReqWriteSv = 119,
    ReqWriteAt = 122,
    ReqWriteSvMulti = 129,
    ReqWriteControlNoZone = 153,
    ReqWriteList = 200,
};

// Codes that address the meter at the polling position; all others address the selected meter.
inline bool AddressesPolledMeter(int code) {
    switch (code) {
    case ReqCheckMeter:
    case ReqMonitor:
    case ReqMonitor2:
    case ReqReadSvMulti:
    case ReqReadSvMulti2:
    case ReqWriteAt:
    case ReqWriteSvMulti:
        return true;
    default:
        return false;
    }
}

// Codes posted for one particular meter of the Multi Control grid: they never go to another meter.
inline bool IsMeterBound(int code) {
    return code == ReqReadSvMulti || code == ReqReadSvMulti2 || code == ReqWriteAt || code == ReqWriteSvMulti;
}

// Reads of set values, whose values only a waiting set-point dialog takes.
inline bool IsSetPointRead(int code) {
    return code == ReqReadSv || code == ReqReadSvMulti || code == ReqReadSvMulti2;
}

// Reads of the selected meter's parameters, block by block, into the store.
inline bool IsParameterRead(int code) {
    switch (code) {
    case ReqReadParams:
    case ReqReadParamsSvPid:
    case ReqReadParamsAlmRet:
    case ReqReadParamsOutIn:
    case ReqReadParamsPart2:
    case ReqReadParamsSvPidPart2:
    case ReqReadParamsAlmRetPart2:
        return true;
    default:
        return false;
    }
}

inline bool IsWriteCode(int code) {
    return code >= 100 && code < 1000;
}

} // namespace kq
