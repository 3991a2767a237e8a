/*
 * Converts command-line names to Fault values and lists those names, using one table for both, so
 * the lookup and the list cannot disagree.
 */
#include "tools/metersim/fault.h"

#include <array>
#include <utility>

namespace kq::sim {

namespace {

const std::array<std::pair<Fault, const char*>, 9> kNames = {{
    {Fault::None, "none"},
    {Fault::Silent, "silent"},
    {Fault::BadChecksum, "badsum"},
    {Fault::Refuse, "refuse"},
    {Fault::NoOk, "nook"},
    {Fault::Split, "split"},
    {Fault::Late, "late"},
    {Fault::GarbageBefore, "garbage"},
    {Fault::BadDigit, "baddigit"},
}};

} // namespace

// The match is exact and case-sensitive, and an unknown name gives nothing rather than a default.
std::optional<Fault> FaultFromName(const QString& name) {
    for (const auto& [fault, text] : kNames) {
        if (name == QLatin1String(text))
            return fault;
    }
    return std::nullopt;
}

// Names come out in table order, which follows the enum's order.
QStringList FaultNames() {
    QStringList names;
    for (const auto& entry : kNames)
        names << QString::fromLatin1(entry.second);
    return names;
}

} // namespace kq::sim
