#pragma once

#include "monitor/core/forms/form_model.h"

#include <QStringList>

namespace kq {

// A form's outcome as one line: "code meter registers values" for a post ("-" for no registers),
// "refused field message" for a refusal.
inline QString OutcomeText(const FormOutcome& out) {
    if (!out.request)
        return QStringLiteral("refused %1 %2").arg(out.refusedField).arg(out.message);
    QStringList registers, values;
    for (int reg : out.request->writes.registers)
        registers << QString::number(reg);
    for (qint64 value : out.request->writes.values)
        values << QString::number(value);
    if (out.request->writes.count != registers.size())
        registers << QStringLiteral("count=%1").arg(out.request->writes.count);
    return QStringLiteral("%1 %2 %3 %4")
        .arg(out.request->code)
        .arg(out.request->meter)
        .arg(registers.isEmpty() ? QStringLiteral("-") : registers.join(u','), values.join(u','));
}

} // namespace kq
