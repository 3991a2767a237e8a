#include "viewer/core/readout_format.h"

#include "common/value_ticks.h"

#include <cmath>

namespace kq::viewer {

QString FormatReadout(double value, int decimals) {
    if (!std::isfinite(value))
        return QString();
    decimals = qMax(decimals, 0);
    QString text = QString::number(std::fabs(value), 'f', decimals);
    // Far from zero the digits would run on and widen the status bar: as the axis labels, past their
    // width the value takes an exponent.
    if (text.size() + int(value < 0) > kMaxValueLabelLength)
        return QString::number(value, 'g', kMaxValueDigits);
    if (decimals > 0 && text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    const bool zero = text.count(u'0') + text.count(u'.') == text.size();
    if (value < 0 && !zero)
        text.prepend(u'-');
    return text;
}

} // namespace kq::viewer
