#pragma once

#include "monitor/core/settings/comm_settings.h"
#include "monitor/link/kq_state.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kq {

// A typed port name longer than this is refused; device paths are far shorter.
constexpr int kMaxPortNameLength = 255;

// The Port Setting dialog (frmKQ_S_Port) without its widgets: the seven choices, their lists, the
// protocol rule for the data bits, and OK. Every choice but the port is one of its list; the port is
// one of the system's ports or a typed device name.
class PortSettingForm {
public:
    enum Field : int { Port, Baud, Parity, DataBits, StopBits, Protocol, Rts, FieldCount };

    // What OK gives: the settings to save and use, or a refusal naming the field and why.
    struct Outcome {
        std::optional<CommSettings> settings;
        int refusedField = -1;
        QString message;
    };

    // The choices in use, and the ports offered: `systemPorts` in their order, then the port in use
    // when it is not among them.
    void load(const KqState& state, const QStringList& systemPorts);

    QStringList items(Field field) const;
    QString text(Field field) const { return texts_[field]; }
    // The position of the text in its list; -1 when the list does not hold it.
    int index(Field field) const { return int(items(field).indexOf(texts_[field])); }
    bool isEnabled(Field field) const { return field != DataBits || dataBitsEnabled_; }

    // The user's choice. A text that is not in the field's list is not taken, except for the port,
    // which may be typed. A protocol choice applies the protocol rule.
    void choose(Field field, const QString& text);

    Outcome accept() const;
    static QString fieldName(Field field);

private:
    // A protocol whose framing needs its data bits fixes them ("MODBUS ASCII" 7, "MODBUS RTU" 8); the
    // others leave the data bits as they are and free.
    void applyProtocolRule();

    std::array<QString, FieldCount> texts_;
    QStringList ports_;
    bool dataBitsEnabled_ = true;
};

} // namespace kq
