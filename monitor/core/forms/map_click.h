#pragma once

#include "monitor/core/meter/parameter_store_view.h"
#include "monitor/core/meter/register_map.h"

#include <QString>

namespace kq {

inline const QString kMsgReadOnly = QStringLiteral("읽기전용 영역입니다.");
inline const QString kMsgNotInSeries = QStringLiteral("KQ시리즈에서는 제공되지 않습니다.");
inline const QString kMsgNotInProgram = QStringLiteral("이 프로그램에서는 제공하지 않습니다.");
inline const QString kMsgOutZero = QStringLiteral("OUT = 0 인 경우 사용불가");
inline const QString kMsgStoreIncomplete =
    QStringLiteral("The parameter read has not completed. Press Refresh and try again.");
inline const QString kMsgStoreOtherMeter =
    QStringLiteral("The parameters shown are not those of the selected meter. Press Refresh and try again.");

// What a click on the parameter map leads to: the message line's new text (empty clears it) and
// the dialog to show, if any.
struct MapClickOutcome {
    QString message;
    ParameterDialog dialog = ParameterDialog::None;
    int alarmNo = 0; // gAlarmNo for the alarm type picker
};

// The click dispatch of the parameter map. A dialog opens only while the store holds a read of the
// selected station completed after the map opened (when `readsAtOpening` reads had started), since
// every dialog shows, scales and limits its values by the store and writes its whole group back.
MapClickOutcome MapClick(int col, int row, const ParameterStoreView& store, int selectedStation,
                         int readsAtOpening);

} // namespace kq
