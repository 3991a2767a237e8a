/*
 * Builds the single-meter panel as a grid: station number, PV and SV with their units, and MV and
 * two outputs, each with a lamp. A column of error, alarm, AT and SV lamps sits beside them, with
 * the Change SV and AT buttons below. Every changing label is sized once, up front, so display can
 * push each refresh's texts and lamp states without a layout pass. display also keeps the last
 * state it was given, for shown().
 */
#include "monitor/main/single_meter_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace kq {

namespace {

// Colours are given in the Windows layout that Lamp takes and are converted only when the lamp
// paints.
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kAmber = 0x0080FF;
constexpr quint32 kYellow = 0x00FFFF;
constexpr quint32 kGreen = 0x00FF00;

// A label whose size is fixed to fit the widest text it will show: a new text then repaints the label
// alone instead of laying out the window again, which the 50 ms refresh would otherwise do each time.
void FixSize(QLabel* label, const QStringList& widestTexts) {
    const QFontMetrics metrics(label->font());
    int width = 0;
    for (const QString& text : widestTexts)
        width = std::max(width, metrics.horizontalAdvance(text));
    const QMargins margins = label->contentsMargins();
    // The width is the widest advance, plus the label's margin on both sides, its contents margins
    // and four pixels of slack; the height stays the label's natural one. Example: a widest text
    // of 60 pixels with a zero margin and no contents margins gives a width of 64.
    label->setFixedSize(width + 2 * label->margin() + margins.left() + margins.right() + 4,
                        label->sizeHint().height());
}

// Bold and right-aligned, so a value sits against the unit or percent column beside it whatever
// its length.
QLabel* ValueLabel(int pointSize, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("0"), parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A signed 16-bit register with a decimal point, or the burn-out text.
    FixSize(label, {QStringLiteral("-32768.0"), kBurnOutText});
    return label;
}

void SetText(QLabel* label, const QString& text) {
    // Skips setText when the text is unchanged, so a refresh that brings the same value leaves the
    // label alone.
    if (label->text() != text)
        label->setText(text);
}

// A lamp with its caption to the right.
QWidget* Captioned(Lamp* lamp, const QString& caption, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(lamp);
    layout->addWidget(new QLabel(caption, box));
    layout->addStretch();
    return box;
}

} // namespace

SingleMeterPanel::SingleMeterPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QGridLayout(this);

    lblMC_No = new QLabel(QStringLiteral("0"), this);
    QFont stationFont = lblMC_No->font();
    stationFont.setPointSize(14);
    stationFont.setBold(true);
    lblMC_No->setFont(stationFont);
    // Sized for a two-digit station number.
    FixSize(lblMC_No, {QStringLiteral("99")});
    layout->addWidget(new QLabel(QStringLiteral("Meter No."), this), 0, 0);
    layout->addWidget(lblMC_No, 0, 1);

    lblPV = ValueLabel(26, this);
    lblSV = ValueLabel(20, this);
    // Both unit labels, beside PV and SV, are sized for every unit text they may show, and display
    // always gives them the same text.
    for (QLabel*& unit : lblUnit) {
        unit = new QLabel(QStringLiteral("℃"), this);
        FixSize(unit, {QStringLiteral("℃"), QStringLiteral("℉"), QStringLiteral("V"), QStringLiteral("㎷")});
    }
    layout->addWidget(new QLabel(QStringLiteral("PV"), this), 1, 0);
    layout->addWidget(lblPV, 1, 1);
    layout->addWidget(lblUnit[0], 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("SV"), this), 2, 0);
    layout->addWidget(lblSV, 2, 1);
    layout->addWidget(lblUnit[1], 2, 2);

    lblMV = ValueLabel(12, this);
    lblOUT1 = ValueLabel(12, this);
    lblOUT2 = ValueLabel(12, this);
    shpOUT = new Lamp(kGreen, this);
    ShpOUT1 = new Lamp(kGreen, this);
    shpOUT2 = new Lamp(kGreen, this);
    const struct {
        const char* caption;
        QLabel* value;
        Lamp* lamp;
    } outputs[] = {{"MV", lblMV, shpOUT}, {"OUT1", lblOUT1, ShpOUT1}, {"OUT2", lblOUT2, shpOUT2}};
    // Each output row takes its lamp and caption in column 0, its value in column 1 and a percent
    // sign in column 2, starting at row 3.
    int row = 3;
    for (const auto& output : outputs) {
        layout->addWidget(Captioned(output.lamp, QString::fromLatin1(output.caption), this), row, 0);
        layout->addWidget(output.value, row, 1);
        layout->addWidget(new QLabel(QStringLiteral("%"), this), row, 2);
        ++row;
    }

    // The lamps have a grid of their own that spans rows 0 to 5 of column 3: the five error lamps
    // run down its first column, and AL1, AL2, AT, SV2 and SV3 run down its second.
    auto* lamps = new QGridLayout();
    const char* errCaptions[5] = {"PV BOUT", "RJC ERR", "PV POVR", "PV MOVR", "AT ERR"};
    for (int i = 0; i < 5; ++i) {
        shpERR[i] = new Lamp(kRed, this);
        lamps->addWidget(Captioned(shpERR[i], QString::fromLatin1(errCaptions[i]), this), i, 0);
    }
    for (int i = 0; i < 2; ++i) {
        shpAL[i] = new Lamp(kAmber, this);
        lamps->addWidget(Captioned(shpAL[i], QStringLiteral("AL%1").arg(i + 1), this), i, 1);
        shpSV[i] = new Lamp(kGreen, this);
        // shpSV[0] is captioned SV2 and shpSV[1] SV3, matching sv2Lamp and sv3Lamp in display.
        lamps->addWidget(Captioned(shpSV[i], QStringLiteral("SV%1").arg(i + 2), this), i + 3, 1);
    }
    shpAT = new Lamp(kYellow, this);
    lamps->addWidget(Captioned(shpAT, QStringLiteral("AT"), this), 2, 1);
    layout->addLayout(lamps, 0, 3, 6, 1);

    btnSV = new QPushButton(QStringLiteral("Change SV"), this);
    btnAT = new QPushButton(QStringLiteral("AT"), this);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(btnSV);
    buttons->addWidget(btnAT);
    buttons->addStretch();
    // The button row spans all four columns below everything else.
    layout->addLayout(buttons, 6, 0, 1, 4);
}

void SingleMeterPanel::display(const PanelState& state) {
    // The whole state is stored first so that shown() reports it; labels change only through
    // SetText and lamps only through setLit, and both skip work when nothing differs.
    shown_ = state;
    SetText(lblPV, state.pv);
    SetText(lblSV, state.sv);
    SetText(lblUnit[0], state.unit);
    SetText(lblUnit[1], state.unit);
    SetText(lblMV, state.mv);
    SetText(lblOUT1, state.out1);
    SetText(lblOUT2, state.out2);
    for (int i = 0; i < 5; ++i)
        shpERR[i]->setLit(state.errLamp[i]);
    for (int i = 0; i < 2; ++i)
        shpAL[i]->setLit(state.alLamp[i]);
    shpAT->setLit(state.atLamp);
    shpSV[0]->setLit(state.sv2Lamp);
    shpSV[1]->setLit(state.sv3Lamp);
    shpOUT->setLit(state.mvLamp);
    ShpOUT1->setLit(state.out1Lamp);
    shpOUT2->setLit(state.out2Lamp);
}

} // namespace kq
