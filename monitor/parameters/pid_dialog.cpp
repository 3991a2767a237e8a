/*
 * Builds the PID dialog from one text box per PID field, made in field order and bound by field
 * name. The same boxes are then shared out to the named ARW, per-group and RP members and placed
 * in a grid with one row per group and one column per group offset. The AUTO box starts from the
 * loaded form; clicking it hands the choice to the form, rewrites ARW from the form and updates
 * which boxes take input.
 */
#include "monitor/parameters/pid_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kq {

frmKQ_P_PID::frmKQ_P_PID(const WindowContext& context, QWidget* parent)
    : FormDialog(std::make_unique<PidForm>(ParameterStoreView(context.meters, context.state), context.state),
                 context, parent),
      chbAUTO(new QCheckBox(QStringLiteral("AUTO"), this)),
      Label1(new QLabel(QStringLiteral("Input Range : 0(AUTO), 50.0 ~ 200.0"), this)) {
    setWindowTitle(QStringLiteral("PID Setting"));
    // Every field from 0 to kPidFieldCount - 1 gets its box here, before the named members below
    // copy pointers out of boxes_.
    for (int field = 0; field < kPidFieldCount; ++field) {
        boxes_[field] = new QLineEdit(this);
        bindField(field, boxes_[field], PidFieldName(field));
    }
    txtARW = boxes_[kPidArw];
    // columns is indexed by offset, so the offsets from PidP up to PidRp must run 0 to 7 in the
    // order P, I, D, MR, Pc, Ic, Dc, DB.
    std::array<QLineEdit*, 3>* columns[] = {&txtP, &txtI, &txtD, &txtMR, &txtPc, &txtIc, &txtDc, &txtDB};
    for (int group = 1; group <= kPidGroups; ++group) {
        for (int offset = PidP; offset < PidRp; ++offset)
            (*columns[offset])[group - 1] = boxes_[PidField(group, offset)];
    }
    // Only groups 1 and 2 are given an RP member.
    txtRP = {boxes_[PidField(1, PidRp)], boxes_[PidField(2, PidRp)]};

    // MR opens and closes with the group's I.
    for (QLineEdit* i : txtI)
        connect(i, &QLineEdit::textEdited, this, [this] { showStates(); });
    connect(chbAUTO, &QCheckBox::clicked, this, &frmKQ_P_PID::chbAUTO_Click);

    auto* arw = new QHBoxLayout();
    auto* arwName = new QLabel(QStringLiteral("ARW"), this);
    arwName->setBuddy(txtARW);
    arw->addWidget(arwName);
    arw->addWidget(new QLabel(QStringLiteral("ANTI RESET WIND-UP"), this));
    arw->addWidget(txtARW);
    arw->addWidget(chbAUTO);
    arw->addWidget(Label1, 1);

    auto* grid = new QGridLayout();
    // Column 0 holds the group numbers, so offset n goes in column n + 1.
    for (int offset = PidP; offset < kPidGroupFields; ++offset)
        grid->addWidget(new QLabel(QLatin1String(PidTemplate(offset).name), this), 0, offset + 1,
                        Qt::AlignCenter);
    for (int group = 1; group <= kPidGroups; ++group) {
        grid->addWidget(new QLabel(QString::number(group), this), group, 0);
        for (int offset = PidP; offset < kPidGroupFields; ++offset) {
            const int field = PidField(group, offset);
            // A negative PidField marks a group and offset with no box, and that cell is left
            // empty.
            if (field >= 0)
                grid->addWidget(boxes_[field], group, offset + 1);
        }
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(arw);
    layout->addLayout(grid);
    layout->addLayout(buttonRow());

    // Loaded only after every box is bound; AUTO is set from the loaded form before showForm, so
    // the check box and the ARW text open in agreement.
    form().load();
    chbAUTO->setChecked(form().isAuto());
    showForm();
}

void frmKQ_P_PID::chbAUTO_Click(bool checked) {
    form().setAuto(checked);
    // setAuto changes ARW in the form, so the box is rewritten from the form before the states are
    // updated.
    txtARW->setText(form().text(kPidArw));
    showStates();
}

} // namespace kq
