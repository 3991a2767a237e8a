/*
 * Models the Port Setting dialog without its widgets. load copies the seven setting texts and
 * builds the port list, choose takes a new choice only when it is listed and its field is enabled,
 * and a protocol choice reapplies the data-bit rule. accept checks the port name and that every
 * other choice is in its list, then packs the texts into CommSettings.
 */
#include "monitor/core/forms/port_setting_form.h"

#include "monitor/link/protocols/protocol_list.h"

namespace kq {

namespace {

const QStringList& FixedList(PortSettingForm::Field field) {
    // Indexed by Field, so the order must follow the enum. The Port entry is empty because items
    // serves ports_ for that field.
    static const QStringList lists[PortSettingForm::FieldCount] = {
        {}, kBaudRates, {"N", "E", "O"}, {"7", "8"}, {"1", "2"}, ProtocolNames(), {"OFF", "ON"}};
    return lists[field];
}

bool HasControlCharacter(const QString& text) {
    // Control characters are the code points below 0x20 and 0x7F (DEL).
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

} // namespace

void PortSettingForm::load(const KqState& state, const QStringList& systemPorts) {
    const QStringList values = state.commSettings.lines();
    // Indexes lines() once for each field, so it must give at least FieldCount entries, in Field
    // order.
    for (int field = 0; field < FieldCount; ++field)
        texts_[field] = values[field];
    ports_ = systemPorts;
    // The port in use is added when the system does not list it, so that index(Port) can find it.
    if (!texts_[Port].isEmpty() && !ports_.contains(texts_[Port]))
        ports_ << texts_[Port];
    applyProtocolRule();
}

QStringList PortSettingForm::items(Field field) const {
    return field == Port ? ports_ : FixedList(field);
}

void PortSettingForm::choose(Field field, const QString& text) {
    // A typed port is taken without the list check. A disabled DataBits field ignores every
    // choice, even a listed one.
    if (field != Port && !FixedList(field).contains(text))
        return;
    if (!isEnabled(field))
        return;
    texts_[field] = text;
    if (field == Protocol)
        applyProtocolRule();
}

void PortSettingForm::applyProtocolRule() {
    // A framing that needs its data bits fixes them.
    const kq::Protocol* protocol = FindProtocol(texts_[Protocol]);
    // With an unknown protocol, or one whose dataBits() is 0, the data bits stay free. Otherwise
    // they are set to the protocol's value and locked.
    dataBitsEnabled_ = !protocol || protocol->dataBits() == 0;
    if (!dataBitsEnabled_)
        texts_[DataBits] = QString::number(protocol->dataBits());
}

PortSettingForm::Outcome PortSettingForm::accept() const {
    const QString& port = texts_[Port];
    // A port of only spaces is refused as if no port were chosen.
    if (port.trimmed().isEmpty())
        return {std::nullopt, Port, QStringLiteral("Choose a port.")};
    if (port.size() > kMaxPortNameLength || HasControlCharacter(port))
        return {std::nullopt, Port,
                QStringLiteral("A port name is one line of at most %1 characters.").arg(kMaxPortNameLength)};
    // Every field from Baud onward must match an entry of its list. The port is skipped because it
    // may be typed.
    for (int field = Baud; field < FieldCount; ++field) {
        if (index(Field(field)) < 0)
            return {std::nullopt, field,
                    QStringLiteral("Choose the %1 from its list.").arg(fieldName(Field(field)))};
    }
    // The order must follow CommSettings' members: port, baud, parity, data bits, stop bits,
    // protocol, RTS.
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
