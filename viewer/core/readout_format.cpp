#include "viewer/core/readout_format.h"

#include <cmath>

namespace kq::viewer {

QString FormatReadout(double value, int decimals) {
    if (!std::isfinite(value))
        return QString();
    decimals = qMax(decimals, 0);
    QString text = QString::number(std::fabs(value), 'f', decimals);
    if (decimals > 0 && text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    const bool zero = text.count(u'0') + text.count(u'.') == text.size();
    if (value < 0 && !zero)
        text.prepend(u'-');
    return text;
}

} // namespace kq::viewer
