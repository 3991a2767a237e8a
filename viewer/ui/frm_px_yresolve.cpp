/*
 * Chooses how many decimals the Y1 axis labels show, with one radio button per count from 0 to
 * kMaxYDecimals. The button checked on entry is the caller's value clamped to that range. OK
 * stores the checked count in the caller's integer, applies it to the chart's Y1 axis and saves
 * it.
 */
#include "viewer/ui/frm_px_yresolve.h"

#include "viewer/core/viewer_settings.h"
#include "viewer/ui/data_chart.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kq::viewer {

frmPX_YResolve::frmPX_YResolve(int& yDecimals, DataChart& chart, DesktopSeam& desktop, QWidget* parent)
    : SettingsDialog(QStringLiteral("Y-axis Resolve"), desktop, parent), yDecimals_(yDecimals),
      chart_(chart) {
    // One button per decimal count, zero included, so the array must hold kMaxYDecimals + 1
    // entries.
    static_assert(std::tuple_size_v<decltype(optResolve)> == kMaxYDecimals + 1);
    const char* captions[] = {"  1234 (Decimal : 0)", " 123.4 (Decimal : 1)", " 12.34 (Decimal : 2)",
                              " 1.234 (Decimal : 3)", "0.1234 (Decimal : 4)"};
    auto* group = new QButtonGroup(this);
    auto* body = new QVBoxLayout;
    QFont fixed(QStringLiteral("monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    for (int item = 0; item <= kMaxYDecimals; ++item) {
        auto* option = new QRadioButton(QLatin1String(captions[item]));
        option->setFont(fixed); // the captions line up their decimal points with blanks
        group->addButton(option, item);
        body->addWidget(option);
        optResolve[std::size_t(item)] = option;
    }
    // The last option is built but hidden. A stored value of kMaxYDecimals or more still checks it
    // through the clamp below.
    optResolve[kMaxYDecimals]->setVisible(false);
    optResolve[std::size_t(std::clamp(yDecimals, 0, kMaxYDecimals))]->setChecked(true);
    setBody(body);
    connect(btnOK, &QPushButton::clicked, this, &frmPX_YResolve::btnOK_Click);
}

void frmPX_YResolve::btnOK_Click() {
    // The button group is exclusive, so at most one button is checked and this pass picks it up.
    for (int item = 0; item <= kMaxYDecimals; ++item) {
        if (optResolve[std::size_t(item)]->isChecked())
            yDecimals_ = item;
    }
    chart_.setAxisDecimals(DataChart::Axis::Y1, yDecimals_);
    QString error;
    const bool saved = SaveYDecimals(yDecimals_, &error);
    finish(saved, error);
}

} // namespace kq::viewer
