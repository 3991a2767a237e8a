#include "monitor/core/forms/port_setting_form.h"

namespace kq {

namespace {

const QStringList& FixedList(PortSettingForm::Field field) {
    static const QStringList lists[PortSettingForm::FieldCount] = {
        {},
        kBaudRates,
        {"N", "E", "O"},
        {"7", "8"},
        {"1", "2"},
        {kProtocolPcLinkStd, kProtocolPcLinkSum, kProtocolModbusAscii, kProtocolModbusRtu},
        {"OFF", "ON"}};
    return lists[field];
}

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

} // namespace

void PortSettingForm::load(const KqState& state, const QStringList& systemPorts) {
    const QStringList values = CommSettings::of(state).lines();
    for (int field = 0; field < FieldCount; ++field)
        texts_[field] = values[field];
    ports_ = systemPorts;
    if (!texts_[Port].isEmpty() && !ports_.contains(texts_[Port]))
        ports_ << texts_[Port];
    applyProtocolRule();
}

QStringList PortSettingForm::items(Field field) const {
    return field == Port ? ports_ : FixedList(field);
}

void PortSettingForm::choose(Field field, const QString& text) {
    if (field != Port && !FixedList(field).contains(text))
        return;
    if (!isEnabled(field))
        return;
    texts_[field] = text;
    if (field == Protocol)
        applyProtocolRule();
}

void PortSettingForm::applyProtocolRule() {
    dataBitsEnabled_ = true;
    if (texts_[Protocol] == kProtocolModbusAscii)
        texts_[DataBits] = QStringLiteral("7");
    else if (texts_[Protocol] == kProtocolModbusRtu)
        texts_[DataBits] = QStringLiteral("8");
    else
        return;
    dataBitsEnabled_ = false;
}

PortSettingForm::Outcome PortSettingForm::accept() const {
    const QString& port = texts_[Port];
    if (port.trimmed().isEmpty())
        return {std::nullopt, Port, QStringLiteral("Choose a port.")};
    if (port.size() > kMaxPortNameLength || HasControlCharacter(port))
        return {std::nullopt, Port,
                QStringLiteral("A port name is one line of at most %1 characters.").arg(kMaxPortNameLength)};
    for (int field = Baud; field < FieldCount; ++field) {
        if (index(Field(field)) < 0)
            return {std::nullopt, field,
                    QStringLiteral("Choose the %1 from its list.").arg(fieldName(Field(field)))};
    }
    CommSettings settings{
        port,       texts_[Baud], texts_[Parity], texts_[DataBits], texts_[StopBits], texts_[Protocol],
        texts_[Rts]};
    return {settings, -1, QString()};
}

QString PortSettingForm::fieldName(Field field) {
    static const char* const names[FieldCount] = {"Port",     "Baudrate", "Parity Bit", "Data Bit",
                                                  "Stop Bit", "Protocol", "RTS"};
    return QString::fromLatin1(names[field]);
}

} // namespace kq
