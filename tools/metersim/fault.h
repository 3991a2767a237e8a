#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kq::sim {

// What a station does wrong when it answers.
enum class Fault {
    None,
    Silent,        // never answers (the request is still counted)
    BadChecksum,   // SUM, CRC or LRC of the reply spoiled; nothing to spoil under PC-LINK STD
    Refuse,        // PC-LINK "NG" reply, MODBUS exception 4; writes are not done
    NoOk,          // PC-LINK reply with a good SUM but without "OK"; writes are not done (MODBUS: no effect)
    Split,         // reply in two pieces, the second one the fault's delay later
    Late,          // whole reply after the fault's delay
    GarbageBefore, // junk bytes on the line before the reply
    BadDigit,      // PC-LINK read reply with a "t" for a digit, SUM computed over it (MODBUS: no effect)
};

// Short names for command lines: "none", "silent", "badsum", "refuse", "nook", "split", "late", "garbage",
// "baddigit".
std::optional<Fault> FaultFromName(const QString& name);
QStringList FaultNames();

} // namespace kq::sim
