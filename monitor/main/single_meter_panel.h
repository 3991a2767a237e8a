#pragma once

#include "monitor/core/meter/panel_model.h"
#include "monitor/main/lamp.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace kq {

// The single-meter panel picSingle: the selected meter's values and its status lamps.
class SingleMeterPanel : public QFrame {
    Q_OBJECT
public:
    explicit SingleMeterPanel(QWidget* parent = nullptr);

    // Shows one refresh's result.
    void display(const PanelState& state);
    const PanelState& shown() const { return shown_; }

    QLabel* lblMC_No;
    QLabel* lblPV;
    QLabel* lblSV;
    QLabel* lblUnit[2];
    QLabel* lblMV;
    QLabel* lblOUT1;
    QLabel* lblOUT2;
    Lamp* shpERR[5];
    Lamp* shpAL[2];
    Lamp* shpAT;
    Lamp* shpSV[2];
    Lamp* shpOUT;
    Lamp* ShpOUT1;
    Lamp* shpOUT2;
    QPushButton* btnSV;
    QPushButton* btnAT;

private:
    PanelState shown_;
};

} // namespace kq
