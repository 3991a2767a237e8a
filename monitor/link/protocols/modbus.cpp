#include "monitor/link/protocols/modbus.h"

namespace kq {

namespace {

// The meter has no identification command: reading SVNO shows that it answers.
constexpr int kCheckRegister = 300;

} // namespace

RequestPlan ModbusProtocol::checkPlan() const {
    return ReadBlockPlan(kCheckRegister, 1);
}

Frame ModbusProtocol::build(int station, const RequestPlan& plan) const {
    switch (plan.kind) {
    case RequestPlan::Read:
        return BuildModbusRead(framing_, station, plan.start(), plan.count);
    case RequestPlan::Write:
        return BuildModbusWrite(framing_, station, plan.start(), plan.count, plan.values);
    case RequestPlan::Identify:
    case RequestPlan::Nothing:
        break;
    }
    return Frame::refused(QStringLiteral("nothing to send"));
}

std::optional<QVector<int>> ModbusProtocol::replyRegisters(const RequestPlan& plan,
                                                           const QByteArray& frame) const {
    if (plan.kind != RequestPlan::Read)
        return std::nullopt;
    QByteArray data;
    if (!readData(frame, data) || data.size() != 2 * qsizetype(plan.count))
        return std::nullopt;
    QVector<int> values;
    values.reserve(plan.count);
    for (int k = 0; k + 1 < data.size(); k += 2) {
        int value = quint8(data[k]) * 256 + quint8(data[k + 1]);
        if (value > 32767)
            value -= 65536;
        values.append(value);
    }
    return values;
}

MeterIdentity ModbusProtocol::identity(const QByteArray&) const {
    return {QStringLiteral("?"), QStringLiteral("New"), QStringLiteral("?")};
}

} // namespace kq
