#include "monitor/link/request_plan.h"

#include "monitor/link/request_codes.h"

#include <algorithm>

namespace kq {

namespace {

RegisterList Range(int first, int last) {
    RegisterList list;
    for (int r = first; r <= last; ++r)
        list.append(r);
    return list;
}

RegisterList Join(std::initializer_list<RegisterList> parts) {
    RegisterList list;
    for (const RegisterList& part : parts)
        list += part;
    return list;
}

// Entries first..last of the pending values; stops at the end of the list.
ValueList Entries(const ValueList& values, int first, int last) {
    ValueList picked;
    for (int i = first; i <= last && i < values.size(); ++i)
        picked.append(values[i]);
    return picked;
}

RequestPlan PcRead(RegisterList registers) {
    RequestPlan plan;
    plan.kind = RequestPlan::PcLinkRead;
    plan.registers = std::move(registers);
    plan.count = int(plan.registers.size());
    return plan;
}

RequestPlan PcWrite(RegisterList registers, ValueList values, int count = -1) {
    RequestPlan plan;
    plan.kind = RequestPlan::PcLinkWrite;
    plan.registers = std::move(registers);
    plan.values = std::move(values);
    plan.count = count < 0 ? int(plan.registers.size()) : count;
    return plan;
}

RequestPlan MbRead(int start, int count) {
    RequestPlan plan;
    plan.kind = RequestPlan::ModbusRead;
    plan.start = start;
    plan.count = count;
    return plan;
}

RequestPlan MbWrite(int start, int count, ValueList values) {
    RequestPlan plan;
    plan.kind = RequestPlan::ModbusWrite;
    plan.start = start;
    plan.count = count;
    plan.values = std::move(values);
    return plan;
}

RequestPlan PlanPcLink(int code, const WriteList& w, int toggleAtValue) {
    const ValueList& v = w.values;
    switch (code) {
    case ReqCheckMeter: {
        RequestPlan plan;
        plan.kind = RequestPlan::PcLinkWho;
        return plan;
    }
    case ReqMonitor:
        return PcRead({610, 611, 614, 1, 2, 3, 4, 5, 8, 9, 17, 18, 300, 612, 613, 615, 616, 6, 7});
    case ReqReadParams:
        return PcRead(Join({Range(1, 18), Range(100, 104), Range(106, 110)}));
    case ReqReadParamsSvPid:
        return PcRead(Join({Range(300, 303), {305, 306}, Range(310, 318), Range(320, 328), Range(330, 337)}));
    case ReqReadParamsAlmRet:
        return PcRead(Join({Range(400, 402), Range(410, 418), Range(500, 502), Range(510, 516)}));
    case ReqReadParamsOutIn:
        return PcRead(Join({Range(600, 608), Range(610, 619)}));
    case ReqReadSv:
        return PcRead(Range(300, 303));
    case ReqReadSvMulti:
        return PcRead({300, 301, 302, 303, 610, 611, 614});
    case ReqWriteAutoTuning:
        return PcWrite({305, 306}, Entries(v, 0, 1));
    case ReqWriteHba:
        return PcWrite({400, 401}, Entries(v, 0, 1));
    case ReqWritePid:
        return PcWrite(Join({{104}, Range(310, 318), Range(320, 328), Range(330, 337)}), Entries(v, 0, 26));
    case ReqWriteSvParam:
    case ReqWriteSv:
    case ReqWriteSvMulti:
        return PcWrite(Range(300, 303), Entries(v, 0, 3));
    case ReqToggleAt:
        return PcWrite({306}, {toggleAtValue});
    case ReqWriteAt:
        return PcWrite({306}, Entries(v, 0, 0));
    case ReqWriteList:
        return PcWrite(w.registers, v, w.count);
    default:
        return RequestPlan();
    }
}

RequestPlan PlanModbus(int code, const WriteList& w, int toggleAtValue) {
    const ValueList& v = w.values;
    switch (code) {
    case ReqCheckMeter:
        return MbRead(300, 1);
    case ReqMonitor:
        return MbRead(610, 7);
    case ReqMonitor2:
    case ReqReadParams:
        return MbRead(1, 18);
    case ReqReadParamsPart2:
        return MbRead(100, 11);
    case ReqReadParamsSvPid:
        return MbRead(300, 19);
    case ReqReadParamsSvPidPart2:
        return MbRead(320, 18);
    case ReqReadParamsAlmRet:
        return MbRead(400, 19);
    case ReqReadParamsAlmRetPart2:
        return MbRead(500, 17);
    case ReqReadParamsOutIn:
        return MbRead(600, 20);
    case ReqReadSv:
    case ReqReadSvMulti2:
        return MbRead(300, 4);
    case ReqReadSvMulti:
        return MbRead(610, 5);
    case ReqWriteAlarms: {
        // A1DB, A2DB, A3DB are written 0 between the two pairs of the dialog.
        ValueList values = Entries(v, 0, 1);
        if (values.size() == 2 && v.size() >= 4)
            values << 0 << v[2] << v[3];
        return MbWrite(413, 5, values);
    }
    case ReqWriteAutoTuning:
        return MbWrite(305, 2, Entries(v, 0, 1));
    case ReqWriteControl:
        return MbWrite(102, 2, Entries(v, 0, 1));
    case ReqWriteControlPart2:
        return MbWrite(106, 2, Entries(v, 2, 3));
    case ReqWriteControlPart3:
        return MbWrite(108, 3, Entries(v, 4, 6));
    case ReqWriteHba:
        return MbWrite(400, 2, Entries(v, 0, 1));
    case ReqWriteInput:
        return MbWrite(611, 3, Entries(v, 0, 2));
    case ReqWriteInputPart2:
        return MbWrite(617, 3, Entries(v, 3, 5));
    case ReqWriteOutput:
        return MbWrite(600, 9, Entries(v, 0, 8));
    case ReqWritePid:
        return MbWrite(104, 1, Entries(v, 0, 0));
    case ReqWritePidPart2:
        return MbWrite(310, 9, Entries(v, 1, 9));
    case ReqWritePidPart3:
        return MbWrite(320, 9, Entries(v, 10, 18));
    case ReqWritePidPart4:
        return MbWrite(330, 8, Entries(v, 19, 26));
    case ReqWriteSvParam:
    case ReqWriteSv:
    case ReqWriteSvMulti:
        return MbWrite(300, 4, Entries(v, 0, 3));
    case ReqToggleAt:
        return MbWrite(306, 1, {toggleAtValue});
    case ReqWriteAt:
        return MbWrite(306, 1, Entries(v, 0, 0));
    case ReqWriteControlNoZone:
        return MbWrite(106, 2, Entries(v, 0, 1));
    case ReqWriteControlNoZonePart2:
        return MbWrite(108, 3, Entries(v, 2, 4));
    case ReqWriteList:
        return MbWrite(w.registers.isEmpty() ? -1 : w.registers[0], w.count, Entries(v, 0, w.count - 1));
    default:
        return RequestPlan();
    }
}

} // namespace

RequestPlan PlanRequest(int code, bool modbus, const WriteList& writes, int toggleAtValue) {
    return modbus ? PlanModbus(code, writes, toggleAtValue) : PlanPcLink(code, writes, toggleAtValue);
}

bool WritesInputSettings(const RequestPlan& plan) {
    const auto isInputSetting = [](int reg) { return reg == 610 || reg == 611 || reg == 614; };
    if (plan.kind == RequestPlan::PcLinkWrite)
        return std::any_of(plan.registers.cbegin(), plan.registers.cend(), isInputSetting);
    if (plan.kind == RequestPlan::ModbusWrite) {
        for (int reg = plan.start; reg < plan.start + plan.count; ++reg) {
            if (isInputSetting(reg))
                return true;
        }
    }
    return false;
}

} // namespace kq
